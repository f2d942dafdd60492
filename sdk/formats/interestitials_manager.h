#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "platform/admob/admob.h"
#include "platform/max/max.h"
#include "sdk/config/placeholder.h"
#include "sdk/formats/format_support.h"
#include "sdk/kavaro/ad_managers.h"

namespace sdk {

// Keeps interstitials of both networks loaded, shows one for the facade (failing over from
// AppLovin MAX to AdMob when configured), retries failed MAX loads with the growing delay, and
// runs the caller's closed callback from its frame step on the frame after the close.
class InterestitialsManager : public engine::Component, public InterstitialManager {
 public:
  static engine::Handle<InterestitialsManager>& Instance();

  std::function<void()> InterAdClosedCallBack;
  bool interAdClosed = false;
  int retryAttempt = 0;
  double retryDelay = 0.0;
  std::shared_ptr<platform::admob::InterstitialAd> AdmobInterestitialAd;
  bool AdmobAdAvailable = false;
  bool MaxAdAvailable = false;
  const Placeholder* interTemp = nullptr;  // entry of the last readiness check or show

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void loadInterestitials() override;
  bool isInterestitialReadyToShow(Placeholders placeholer, bool LoadNewInter) override;
  bool ShowInterestitial(std::function<void()> InterestitialAdClosedEvent) override;
  void loadAdmobInterAd();

 private:
  bool AdmobReady() const;
  void ShowAdmob();
  void RetryStep();
  void SubscribeAdmob(const std::shared_ptr<platform::admob::InterstitialAd>& ad);
  // Runs a callback of the held AdMob ad only while it is still the one held.
  template <class... A>
  platform::Callback<A...> ForHeld(const std::shared_ptr<platform::admob::InterstitialAd>& ad,
                                   std::function<void(A...)> handler);
  void OnMaxLoaded(const platform::max::AdInfo& info);
  void OnMaxLoadFailed(const platform::max::ErrorInfo& error);
  void OnMaxDisplayed();
  void OnMaxClicked(const platform::max::AdInfo& info);
  void OnMaxHidden();
  void OnMaxDisplayFailed(const platform::max::ErrorInfo& error);
  void OnMaxPaid(const platform::max::AdInfo& info);
  void OnAdmobClosed();
  void OnAdmobPaid(const platform::admob::AdValue& value);

  MainThreadInbox inbox_;
  RaisedFrame closedAt_;
  bool maxCallbacksAdded_ = false;
  bool showing_ = false;       // an ad of ours is on screen
  bool paidThisShow_ = false;  // its paid event was counted
};

}  // namespace sdk
