#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// One slot of a placement entry of the placement configuration; each slot reads only the
// members that concern it. Members absent from the document keep these defaults.
struct AdType {
  bool Enabled = false;
  int Network = 0;  // 1 AppLovin MAX, 2 AdMob, 0 neither
  bool Adaptive = false;
  bool ExpandableBanner = false;
  int StartFromSession = 0;
  bool ShowOnLaunch = false;
  bool ShowOnResume = false;
  bool PreLoadOpenAd = false;
  bool ShowInterestitialOnResume = false;
  int LaunchOpenAdSessionNumber = 0;
  int ResumeOpenAdSessionNumber = 0;
  bool SDKEnableLogs = true;
  bool SDKDoubleBannerAds = true;
  bool SDKEnableQualityControl = false;
  int SDK_adTimerInter = 30;
  bool SDKEnableFirebaseLogs = true;
  int SDKmaxWaitToShowOpenAd = 7;
  int UserReviewLevelNo = 7;
  bool SDKTestMode = false;
  bool ShowAdmobOnMaxFailOver = false;
  bool SDKEnableNoInternetCheck = false;
  bool SDKEnableInAppReview = false;
  int ReviewDialogType = 2;
  bool EnableNativeAds = false;
  bool DisableSDKOnLowMemory = false;
  bool SendRevDataToBB = false;
  bool EnableNativeAdsRevenuePostBack = true;
  bool SamplingEnabled = false;
  float samplingRate = 0.6f;
  bool EnableQualityAdjuster = false;
  bool KeepCheckingQuality = false;
  bool ChangeResolution = false;
  bool LogAdRequests = false;
  bool LogBannerAdData = false;
  bool SDKEnableAdBreak = false;
  int SDKAdBreakTimer = 90;
  bool byPassCutomRateUsDialog = true;
  bool SDKEnableForceUpdate = true;
  int SDKAdsCounterForTracking = 3;
  bool LogAFExtraEvents = false;
};

// One entry of the configuration: a placement or one of the four global entries.
struct Placeholder {
  std::string Name;
  AdType Inter;
  AdType RV;
  AdType SimpleBanner;
  AdType MedRect;
  AdType OpenAd;
  AdType RVInter;
  AdType Config;
};

// The seventeen entries in declaration order: the thirteen placements, then the globals.
inline constexpr std::array<std::string_view, 17> kRootEntryNames = {
    "Default",  "Menu",      "Selection", "Selection1", "LevelComplete", "LevelFailed",
    "GamePlay", "GamePlay1", "AdBreak",   "Revive",     "Reward",        "SkipLevel",
    "Shop",     "BannerAds", "OpenAds",   "RVInters",   "Configs"};
inline constexpr std::size_t kBannerAdsEntry = 13;
inline constexpr std::size_t kOpenAdsEntry = 14;
inline constexpr std::size_t kRVIntersEntry = 15;
inline constexpr std::size_t kConfigsEntry = 16;

// The parsed document; an entry missing from it is absent.
struct Root {
  std::array<std::optional<Placeholder>, 17> entries;
};

// Parses a placement configuration. Refuses (with the reason, naming the place) anything but an
// object of known entries, each an object carrying all seven slots, each slot's members of
// their type, counts and seconds not negative, network codes 0, 1 or 2, a sampling rate from 0
// to 1, and a document with at least one entry. Unknown members inside an entry or slot are
// ignored.
std::optional<Root> ParseRoot(std::string_view text, std::string& error);

}  // namespace sdk
