#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/section_reader.h"

namespace platform {

// The ad formats a network's inventory knows, as World files name them.
enum class AdFormatKind {
  AppOpen,
  Interstitial,
  Rewarded,
  RewardedInterstitial,
  Banner,
  MRec,
  Native
};
inline constexpr std::array<std::string_view, 7> kAdFormatKindNames = {
    "appOpen", "interstitial", "rewarded", "rewardedInterstitial", "banner", "mrec", "native"};

// When a rewarded ad's reward arrives, against the ad's close.
enum class RewardTiming { BeforeClose, AfterClose, Never };
inline constexpr std::array<std::string_view, 3> kRewardTimingNames = {"beforeClose", "afterClose",
                                                                       "never"};

// How one format of one network behaves: fill, load time, show failures, the player's viewing
// and what an impression pays.
struct AdFormatWorld {
  double fill = 1.0;          // share of loads that fill, 0..1
  double loadDelay = 1.5;     // seconds from the load call to its answer
  double loadDelayMax = 0.0;  // above loadDelay: the delay is drawn uniformly in between
  std::string loadError = "No fill";
  bool showFails = false;
  std::string showError = "Ad failed to show";
  double watchSeconds = 5.0;  // seconds the player keeps a full-screen ad open
  bool click = false;         // the player clicks the ad while it is open
  double watchedToEnd = 1.0;  // share of rewarded ads the player watches to the end, 0..1
  RewardTiming reward = RewardTiming::BeforeClose;  // for ads watched to the end
  double revenue = 0.0012;                          // US dollars per impression
  double revenueSpread = 0.0;  // each impression pays revenue * (1 +- spread), drawn uniformly
  std::map<std::string, double> placementRevenue;  // by the show's placement, over `revenue`
  std::string currency = "USD";
  std::string adSource;  // the serving (mediated) network's name

  void Read(const SectionReader& r);
  bool operator==(const AdFormatWorld&) const = default;
};

// One ad network's start-up and its inventory by format: what the World's "admob" and "max"
// sections describe (AdMobWorld, MaxWorld).
struct AdNetworkWorld {
  bool initialises = true;  // false: the initialise call never answers
  double initDelay = 0.6;
  bool offMainThread = false;  // answers come off the main thread unless the SDK asks otherwise
  std::map<AdFormatKind, AdFormatWorld> formats;
  // Spans of seconds since launch in which every load of the network fails.
  struct Outage {
    double from = 0.0;
    double to = 0.0;
    bool operator==(const Outage&) const = default;
  };
  std::vector<Outage> outages;

  bool InOutage(double seconds) const;

  // The behaviour of a format (the defaults when the world does not describe it).
  const AdFormatWorld& Format(AdFormatKind kind) const;
  // Applies a section of a world file over these values. `native`: the network serves native
  // ads (AdMob does, AppLovin MAX here does not), so its section may describe that inventory.
  void Read(const JsonReader& reader, const JsonReader::Json& section, const std::string& place,
            bool native);
  bool operator==(const AdNetworkWorld&) const = default;
};

}  // namespace platform
