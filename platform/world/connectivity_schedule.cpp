/*
 * Answers what the connection is at a given time from a list of steps. The constructor refuses
 * lists out of order, and the lookups rely on that: StepsReached counts from the front and stops
 * at the first step still to come, and At takes the last one counted.
 */
#include "platform/world/connectivity_schedule.h"

#include <stdexcept>
#include <string>

namespace platform {

using engine::NetworkReachability;

std::string_view ReachabilityName(NetworkReachability value) {
  switch (value) {
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "wifi";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "carrier";
    case NetworkReachability::NotReachable:
      return "none";
  }
  return "none";
}

std::optional<NetworkReachability> ReachabilityFromName(std::string_view name) {
  if (name == "wifi") return NetworkReachability::ReachableViaLocalAreaNetwork;
  if (name == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
  if (name == "none") return NetworkReachability::NotReachable;
  return std::nullopt;
}

ConnectivitySchedule::ConnectivitySchedule(std::vector<Step> steps) : steps_(std::move(steps)) {
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(steps_[i].at >= 0.0)) {
      throw std::invalid_argument("connectivity step " + std::to_string(i) +
                                  " has a negative time");
    }
    // Equal times are allowed; At then gives the later of the two in the list.
    if (i > 0 && steps_[i].at < steps_[i - 1].at) {
      throw std::invalid_argument("connectivity step " + std::to_string(i) +
                                  " comes before the step ahead of it");
    }
  }
}

std::size_t ConnectivitySchedule::StepsReached(double seconds) const {
  std::size_t n = 0;
  while (Reached(n, seconds)) ++n;
  return n;
}

NetworkReachability ConnectivitySchedule::At(double seconds) const {
  const std::size_t n = StepsReached(seconds);
  // With steps at 1.0 and 5.0, a time of 3.0 reaches one step, so steps_[0] applies; at 0.5 none
  // is reached and wifi holds.
  return n == 0 ? NetworkReachability::ReachableViaLocalAreaNetwork : steps_[n - 1].reachability;
}

}  // namespace platform
