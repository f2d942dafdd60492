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

}  // namespace sdk
