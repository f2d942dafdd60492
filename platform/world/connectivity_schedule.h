#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/device/device_info.h"

namespace platform {

// Reachability as world files and scripts spell it: "wifi", "carrier", "none".
std::string_view ReachabilityName(engine::NetworkReachability value);
std::optional<engine::NetworkReachability> ReachabilityFromName(std::string_view name);

// The device's connection over a launch: steps at seconds of unscaled time since launch, in
// ascending order. Before the first step (and with no steps at all) the device is on wifi.
class ConnectivitySchedule {
 public:
  struct Step {
    double at = 0.0;
    engine::NetworkReachability reachability =
        engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    bool operator==(const Step&) const = default;
  };

  // Times written as "at" count as reached this much early, so that a step at 1.0 s is taken in
  // the frame whose clock reads 1.0 s despite rounding in the accumulated frame times.
  static constexpr double kTolerance = 1e-6;

  ConnectivitySchedule() = default;
  // Throws std::invalid_argument when the steps are not in ascending order or a time is negative.
  explicit ConnectivitySchedule(std::vector<Step> steps);

  const std::vector<Step>& steps() const { return steps_; }
  // The scheduled reachability at a time.
  engine::NetworkReachability At(double seconds) const;
  // How many steps have been reached at a time.
  std::size_t StepsReached(double seconds) const;
  // Whether step `index` (counted from 0) has been reached at a time; false past the last.
  bool Reached(std::size_t index, double seconds) const {
    return index < steps_.size() && steps_[index].at <= seconds + kTolerance;
  }

  bool operator==(const ConnectivitySchedule&) const = default;

 private:
  std::vector<Step> steps_;
};

}  // namespace platform
