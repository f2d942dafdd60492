/*
 * Gives each dialog screen of a level a fixed number and pairs that number with a text name for
 * the engine's field codec.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/meta/field_codec.h"

namespace game {

// The gameplay scene's dialog screens.
enum class ScreenName : int32_t {
  // The values run from 0 to 9 without gaps, which lets a value serve as a position in the name
  // table below.
  PauseScreen = 0,
  LevelCompleteScreen = 1,
  LastLevelCompleteScreen = 2,
  RateUsScreen = 3,
  TimesUpScreen = 4,
  GameOverScreen = 5,
  TimeRewardedVideoScreen = 6,
  BulletRewardedVideoScreen = 7,
  VideoNotAvailableScreen = 8,
  none = 9,  // names no screen: locking to it hides every screen
};

}  // namespace game

// Entry n is the name of value n: TimesUpScreen is 4 and names[4] is "TimesUpScreen". A new
// enumerator needs its name at the same position and a larger array size; a size without a name
// leaves an empty entry.
template <>
struct engine::EnumNames<game::ScreenName> {
  static constexpr std::array<std::string_view, 10> names = {"PauseScreen",
                                                             "LevelCompleteScreen",
                                                             "LastLevelCompleteScreen",
                                                             "RateUsScreen",
                                                             "TimesUpScreen",
                                                             "GameOverScreen",
                                                             "TimeRewardedVideoScreen",
                                                             "BulletRewardedVideoScreen",
                                                             "VideoNotAvailableScreen",
                                                             "none"};
};
