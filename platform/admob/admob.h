#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/callback.h"

namespace platform::admob {

// The AdMob client, as Google Mobile Ads offers it: the SDK's start-up, the full-screen ad
// objects (app-open, interstitial, rewarded, rewarded interstitial) with their events, and
// banner views.

struct InitializationStatus {};
struct AdRequest {
  std::map<std::string, std::string> Extras;  // network extras, such as "collapsible"
};
struct Reward {
  std::string Type = "coins";
  double Amount = 1.0;
};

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

enum class FullScreenKind { AppOpen, Interstitial, Rewarded, RewardedInterstitial };

// One loaded full-screen ad: shows once (a second show fails, as the service's does), can be
// destroyed, and raises its events on the handlers set before Show(). Nothing is raised for
// an ad destroyed before its events fall due.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(FullScreenKind kind, std::string unit) : kind_(kind), unit_(std::move(unit)) {}
  virtual ~FullScreenAd() = default;
  bool CanShowAd() const;
  void Destroy();
  bool destroyed() const { return destroyed_; }
  std::string GetResponseInfo() const;
  const std::string& unit() const { return unit_; }

  Callback<AdValue> OnAdPaid;
  Callback<> OnAdImpressionRecorded;
  Callback<> OnAdClicked;
  Callback<> OnAdFullScreenContentOpened;
  Callback<> OnAdFullScreenContentClosed;
  Callback<AdError> OnAdFullScreenContentFailed;

 protected:
  void ShowWithReward(Callback<Reward> onReward);

 private:
  FullScreenKind kind_;
  std::string unit_;
  bool shown_ = false;
  bool destroyed_ = false;
};

template <class Ad>
using LoadCallbackOf = Callback<std::shared_ptr<Ad>, std::optional<LoadAdError>>;

class AppOpenAd : public FullScreenAd {
 public:
  using LoadCallback = LoadCallbackOf<AppOpenAd>;
  // Loads an ad for the unit; the callback gets the ad, or none and the error.
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
  explicit AppOpenAd(std::string unit) : FullScreenAd(FullScreenKind::AppOpen, std::move(unit)) {}
  void Show() { ShowWithReward({}); }
};

class InterstitialAd : public FullScreenAd {
 public:
  using LoadCallback = LoadCallbackOf<InterstitialAd>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
  explicit InterstitialAd(std::string unit)
      : FullScreenAd(FullScreenKind::Interstitial, std::move(unit)) {}
  void Show() { ShowWithReward({}); }
};

class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback = LoadCallbackOf<RewardedAd>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
  explicit RewardedAd(std::string unit) : FullScreenAd(FullScreenKind::Rewarded, std::move(unit)) {}
  void Show(Callback<Reward> onReward) { ShowWithReward(std::move(onReward)); }
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  using LoadCallback = LoadCallbackOf<RewardedInterstitialAd>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
  explicit RewardedInterstitialAd(std::string unit)
      : FullScreenAd(FullScreenKind::RewardedInterstitial, std::move(unit)) {}
  void Show(Callback<Reward> onReward) { ShowWithReward(std::move(onReward)); }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
  static constexpr int FullWidth = -1;
  int Width = 320;
  int Height = 50;
  bool adaptive = false;
  static AdSize Banner() { return {320, 50, false}; }
  static AdSize MediumRectangle() { return {300, 250, false}; }
  // The anchored adaptive size for the screen's current orientation (FullWidth: the screen's).
  static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);
  bool operator==(const AdSize&) const = default;
};

// A banner view: loads with a request, then shows and pays on its own; raises its events on
// the handlers set before LoadAd(). Nothing is raised for a destroyed view.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::string unit, AdSize size, AdPosition position);
  void LoadAd(const AdRequest& request);
  void Destroy();
  bool destroyed() const { return destroyed_; }
  const AdSize& size() const { return size_; }
  AdPosition position() const { return position_; }
  const AdRequest& request() const { return request_; }

  Callback<> OnBannerAdLoaded;
  Callback<LoadAdError> OnBannerAdLoadFailed;
  Callback<AdValue> OnAdPaid;
  Callback<> OnAdClicked;
  Callback<> OnAdFullScreenContentOpened;
  Callback<> OnAdFullScreenContentClosed;

 private:
  std::string unit_;
  AdSize size_;
  AdPosition position_;
  AdRequest request_;
  bool destroyed_ = false;
};

}  // namespace platform::admob
