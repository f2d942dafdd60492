#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/callback.h"

namespace platform::admob {

// The AdMob client, as Google Mobile Ads offers it: the SDK's start-up and the app-open ad
// object with its events. The formats' ad objects follow the same shape.

struct InitializationStatus {};
struct AdRequest {};

// A paid event's value: micros of the currency.
struct AdValue {
  int64_t Value = 0;
  std::string CurrencyCode;
};

struct AdError {
  std::string Message;
  const std::string& GetMessage() const { return Message; }
};
using LoadAdError = AdError;

class MobileAds {
 public:
  // When set, ad events are raised on the main thread rather than the SDK's own.
  static void RaiseAdEventsOnUnityMainThread(bool on);
  static void Initialize(Callback<InitializationStatus> onInitialized);
};

class AppOpenAd {
 public:
  using LoadCallback = Callback<std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>>;

  // Loads an ad for the unit; the callback gets the ad, or none and the error.
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

  explicit AppOpenAd(std::string unit) : unit_(std::move(unit)) {}
  bool CanShowAd() const;
  void Show();
  void Destroy() { destroyed_ = true; }
  std::string GetResponseInfo() const;

  // Events; set before Show().
  Callback<AdValue> OnAdPaid;
  Callback<> OnAdImpressionRecorded;
  Callback<> OnAdClicked;
  Callback<> OnAdFullScreenContentOpened;
  Callback<> OnAdFullScreenContentClosed;
  Callback<AdError> OnAdFullScreenContentFailed;

 private:
  std::string unit_;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace platform::admob
