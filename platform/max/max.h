#pragma once

#include <string>

#include "platform/core/callback.h"

namespace platform::max {

// The AppLovin MAX client, as the MAX library offers it: static calls and callback
// subscriptions. The formats' calls follow the app-open ad's shape.

struct SdkConfiguration {
  bool IsSuccessfullyInitialized = true;
};

struct AdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;  // as MAX reports it: "APPOPEN", "INTER", "REWARDED", "BANNER", "MREC"
  std::string NetworkName;
  std::string NetworkPlacement;
  std::string Placement;
  double Revenue = 0.0;  // US dollars
};

struct ErrorInfo {
  int Code = 0;
  std::string Message;
};

struct Reward {
  std::string Label = "coins";
  int Amount = 1;
};

// Banner and medium-rectangle positions are the library's own values, passed through as they are.
using AdViewPosition = int;

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
};

enum class Format { AppOpen, Interstitial, Rewarded, Banner, MRec };

class MaxSdk {
 public:
  static void SetHasUserConsent(bool consent);
  static void SetUserId(const std::string& userId);
  static void InitializeSdk();
  static void ShowMediationDebugger();
  static void SetCreativeDebuggerEnabled(bool enabled);

  static void LoadAppOpenAd(const std::string& adUnitId);
  static bool IsAppOpenAdReady(const std::string& adUnitId);
  static void ShowAppOpenAd(const std::string& adUnitId);

  static void LoadInterstitial(const std::string& adUnitId);
  static bool IsInterstitialReady(const std::string& adUnitId);
  static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {});

  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {});

  // A created banner loads (and refreshes) by itself; it is on screen once shown.
  static void CreateBanner(const std::string& adUnitId, AdViewPosition position);
  static void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                      const std::string& value);
  static void SetBannerBackgroundColor(const std::string& adUnitId, Color color);
  static void ShowBanner(const std::string& adUnitId);
  // Throws when no banner exists for the unit.
  static void DestroyBanner(const std::string& adUnitId);

  static void CreateMRec(const std::string& adUnitId, AdViewPosition position);
  static void ShowMRec(const std::string& adUnitId);
  static void DestroyMRec(const std::string& adUnitId);
};

// One format's callbacks; banners and medium rectangles raise loaded, load failed, clicked and
// revenue paid only, and only rewarded ads raise the reward.
template <Format F>
struct FormatCallbacks {
  static void OnAdLoadedEvent(Callback<std::string, AdInfo> listener);
  static void OnAdLoadFailedEvent(Callback<std::string, ErrorInfo> listener);
  static void OnAdDisplayedEvent(Callback<std::string, AdInfo> listener);
  static void OnAdDisplayFailedEvent(Callback<std::string, ErrorInfo, AdInfo> listener);
  static void OnAdHiddenEvent(Callback<std::string, AdInfo> listener);
  static void OnAdClickedEvent(Callback<std::string, AdInfo> listener);
  static void OnAdRevenuePaidEvent(Callback<std::string, AdInfo> listener);
  static void OnAdReceivedRewardEvent(Callback<std::string, Reward, AdInfo> listener);
};

class MaxSdkCallbacks {
 public:
  static void OnSdkInitializedEvent(Callback<SdkConfiguration> listener);

  struct AppOpen : FormatCallbacks<Format::AppOpen> {};
  struct Interstitial : FormatCallbacks<Format::Interstitial> {};
  struct Rewarded : FormatCallbacks<Format::Rewarded> {};
  struct Banner : FormatCallbacks<Format::Banner> {};
  struct MRec : FormatCallbacks<Format::MRec> {};
};

}  // namespace platform::max
