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
};

class MaxSdkCallbacks {
 public:
  static void OnSdkInitializedEvent(Callback<SdkConfiguration> listener);

  struct AppOpen {
    static void OnAdLoadedEvent(Callback<std::string, AdInfo> listener);
    static void OnAdLoadFailedEvent(Callback<std::string, ErrorInfo> listener);
    static void OnAdDisplayedEvent(Callback<std::string, AdInfo> listener);
    static void OnAdDisplayFailedEvent(Callback<std::string, ErrorInfo, AdInfo> listener);
    static void OnAdHiddenEvent(Callback<std::string, AdInfo> listener);
    static void OnAdClickedEvent(Callback<std::string, AdInfo> listener);
    static void OnAdRevenuePaidEvent(Callback<std::string, AdInfo> listener);
  };
};

}  // namespace platform::max
