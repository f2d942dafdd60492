#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/section_reader.h"

namespace platform {

// The ad formats a network's inventory knows, as World files name them.
enum class AdFormatKind { AppOpen, Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };
inline constexpr std::array<std::string_view, 6> kAdFormatKindNames = {
    "appOpen", "interstitial", "rewarded", "rewardedInterstitial", "banner", "mrec"};

// How one format of one network behaves: fill, load time, show failures, the player's viewing
// and what an impression pays.
struct AdFormatWorld {
  double fill = 1.0;       // share of loads that fill, 0..1
  double loadDelay = 1.5;  // seconds from the load call to its answer
  std::string loadError = "No fill";
  bool showFails = false;
  std::string showError = "Ad failed to show";
  double watchSeconds = 5.0;  // seconds the player keeps a full-screen ad open
  bool click = false;         // the player clicks the ad while it is open
  double revenue = 0.0012;    // US dollars per impression
  std::string currency = "USD";
  std::string adSource;  // the serving (mediated) network's name

  void Read(const SectionReader& r);
  bool operator==(const AdFormatWorld&) const = default;
};

// The World's "admob" and "max" sections: one ad network's start-up and its inventory by format.
struct AdNetworkWorld {
  bool initialises = true;  // false: the initialise call never answers
  double initDelay = 0.6;
  bool offMainThread = false;  // answers come off the main thread unless the SDK asks otherwise
  std::map<AdFormatKind, AdFormatWorld> formats;

  // The behaviour of a format (the defaults when the world does not describe it).
  const AdFormatWorld& Format(AdFormatKind kind) const;
  // Applies a section of a world file over these values.
  void Read(const JsonReader& reader, const JsonReader::Json& section, const std::string& place);
  bool operator==(const AdNetworkWorld&) const = default;
};

}  // namespace platform
