#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// The placements at which game code may ask for an ad (Kavaro::Placeholders).
enum class Placeholders : int {
  Default = 0,
  Menu = 1,
  Selection = 2,
  Selection1 = 3,
  LevelComplete = 4,
  LevelFailed = 5,
  GamePlay = 6,
  GamePlay1 = 7,
  AdBreak = 8,
  Revive = 9,
  Reward = 10,
  SkipLevel = 11,
  Shop = 12
};

inline constexpr std::array<std::string_view, 13> kPlaceholderNames = {
    "Default",   "Menu",    "Selection", "Selection1", "LevelComplete", "LevelFailed", "GamePlay",
    "GamePlay1", "AdBreak", "Revive",    "Reward",     "SkipLevel",     "Shop"};

// The member name; a value outside the enumeration renders as its decimal number.
std::string ToString(Placeholders p);

}  // namespace sdk
