#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/device/device_info.h"
#include "engine/settings/screen.h"
#include "platform/core/section_reader.h"

namespace platform {

// The World's "deviceTimeline" section: how the phone changes while a launch runs. Each step
// takes effect at its time (unscaled seconds since launch) and changes only what it names; the
// values before the first step are those of the "device" section and the engine's frame time.
struct DeviceTimeline {
  struct Step {
    double at = 0.0;
    std::optional<int> freeMemory;      // MB
    std::optional<int> managedHeap;     // MB the game's managed heap holds
    std::optional<float> batteryLevel;  // 0..1
    std::optional<engine::BatteryStatus> batteryStatus;
    std::optional<double> frameTime;  // seconds a frame takes from now on (> 0)
    std::optional<engine::ScreenOrientation> orientation;
    bool lowMemoryWarning = false;  // the system warns of low memory at this step
    bool operator==(const Step&) const = default;
  };
  std::vector<Step> steps;

  // Reads the section's array of steps; steps go in time order.
  void Read(const JsonReader& reader, const JsonReader::Json& section, const std::string& place);
  bool operator==(const DeviceTimeline&) const = default;
};

}  // namespace platform
