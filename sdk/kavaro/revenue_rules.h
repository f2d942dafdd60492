#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// The time-of-day label of a game start at a local hour 0..23 ("GameStart_10_01_PM").
std::string TimeOfDayLabel(int hour);
// The sampling roll keeps an event when the roll is at most the rate.
inline bool SamplingKeeps(float roll, float rate) {
  return roll <= rate;
}

// The one-day revenue thresholds in firing order (Top50 first), as event name and threshold.
using Thresholds = std::array<std::pair<const char*, double>, 5>;
// The threshold events a paid impression fires when the total goes from `previous` to `total`.
std::vector<std::string> CrossedThresholds(const Thresholds& thresholds, double previous,
                                           double total);

}  // namespace sdk
