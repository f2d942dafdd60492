/*
 * Turns an enumeration value into analytics text by using its number as an index into a table of
 * names. The tables therefore have to list the names in declaration order: swapping two of them
 * would still compile and mislabel events. Placements use the table shared through placeholders.h,
 * while the other functions keep theirs inside.
 */
#include "sdk/core/analytics_enums.h"

#include "sdk/core/placeholders.h"

namespace sdk {

std::string ToString(AdFormats v) {
  static constexpr std::array<std::string_view, 7> kNames = {
      "Banner",   "MedRect", "OpenAd", "Interestitial", "RewardedVideo", "RewardedInterestitial",
      "NativeAds"};
  return MemberName(v, kNames);
}

std::string ToString(AdStatus v) {
  // The size is fixed by hand: a new enumerator without a name here renders as its number, "6",
  // while a larger size without a new name would yield empty text.
  static constexpr std::array<std::string_view, 6> kNames = {
      "AdRequest",      "AdClick",         "AdPaid",
      "AdFailedToShow", "ShowAdRequested", "AdFailedToShowIsNull"};
  return MemberName(v, kNames);
}

std::string ToString(LevelType v) {
  static constexpr std::array<std::string_view, 9> kNames = {"Classic",   "Boss",     "Multiplayer",
                                                             "Challenge", "MetaGame", "Puzzle",
                                                             "Mode1",     "Mode2",    "Mode3"};
  return MemberName(v, kNames);
}

std::string ToString(LevelStatus v) {
  static constexpr std::array<std::string_view, 4> kNames = {"LevelStart", "LevelFailed",
                                                             "LevelComplete", "LevelSkip"};
  return MemberName(v, kNames);
}

std::string ToString(LevelFailReason v) {
  static constexpr std::array<std::string_view, 5> kNames = {
      "NotApplicable", "OutOfTime", "OutOfMoves", "Collided", "OutOfHealth"};
  return MemberName(v, kNames);
}

std::string ToString(PowerUpNames v) {
  static constexpr std::array<std::string_view, 10> kNames = {
      "PowerUp1", "PowerUp2", "PowerUp3", "PowerUp4", "PowerUp5",
      "PowerUp6", "PowerUp7", "PowerUp8", "PowerUp9", "PowerUp10"};
  return MemberName(v, kNames);
}

std::string ToString(Placeholders p) {
  return MemberName(p, kPlaceholderNames);
}

}  // namespace sdk
