#pragma once

#include <array>
#include <string>
#include <string_view>

namespace sdk {

// The analytics service's enumerations (FirebaseManager::AdFormats and the others). They reach
// analytics only as text: the member's name exactly as declared, or the decimal number of a
// value outside the declared members.

enum class AdFormats : int {
  Banner,
  MedRect,
  OpenAd,
  Interestitial,
  RewardedVideo,
  RewardedInterestitial,
  NativeAds
};
enum class AdStatus : int {
  AdRequest,
  AdClick,
  AdPaid,
  AdFailedToShow,
  ShowAdRequested,
  AdFailedToShowIsNull
};
enum class LevelType : int {
  Classic,
  Boss,
  Multiplayer,
  Challenge,
  MetaGame,
  Puzzle,
  Mode1,
  Mode2,
  Mode3
};
enum class LevelStatus : int { LevelStart, LevelFailed, LevelComplete, LevelSkip };
enum class LevelFailReason : int { NotApplicable, OutOfTime, OutOfMoves, Collided, OutOfHealth };
enum class PowerUpNames : int {
  PowerUp1,
  PowerUp2,
  PowerUp3,
  PowerUp4,
  PowerUp5,
  PowerUp6,
  PowerUp7,
  PowerUp8,
  PowerUp9,
  PowerUp10
};

// Renders an enumeration by member name through its table of names.
template <class E, std::size_t N>
std::string MemberName(E value, const std::array<std::string_view, N>& names) {
  const int i = static_cast<int>(value);
  if (i >= 0 && static_cast<std::size_t>(i) < N) return std::string(names[i]);
  return std::to_string(i);
}

std::string ToString(AdFormats v);
std::string ToString(AdStatus v);
std::string ToString(LevelType v);
std::string ToString(LevelStatus v);
std::string ToString(LevelFailReason v);
std::string ToString(PowerUpNames v);

}  // namespace sdk
