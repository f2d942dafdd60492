#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "platform/admob/admob.h"
#include "sdk/formats/format_support.h"
#include "sdk/kavaro/ad_managers.h"

namespace sdk {

// Serves AdMob rewarded interstitials: keeps one loaded, shows it for the facade, reloads after
// every use with the growing delay, and delivers the caller's completion or failure callback
// from its frame step.
class AdmobRVInter : public engine::Component, public RewardedInterstitialManager {
 public:
  static engine::Handle<AdmobRVInter>& Instance();

  bool CheckFocus = false;
  std::shared_ptr<platform::admob::RewardedInterstitialAd> _rewardedInterstitialAd;
  int retryAttempt = 0;
  double retryDelay = 0.0;
  bool CurrentlyTheAdIsBeingLoaded = false;
  bool adRewarded = false;
  bool adCompleted = false;
  bool adFailed = false;
  bool invokeLoadCall = false;
  std::function<void()> rvCompletedCallBack;
  std::function<void()> rvFailedCallBack;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void loadAdmobRVInter() override;
  bool isRewardedIntertitialAvailable() override;
  bool showAdmobRVInter(int placeHolderName, std::function<void()> rewardedAdCompleted,
                        std::function<void()> rewardedFailedCallback) override;
  void invokeLoadAd();

 private:
  void Subscribe(const std::shared_ptr<platform::admob::RewardedInterstitialAd>& ad);
  platform::Callback<> ForHeld(const std::shared_ptr<platform::admob::RewardedInterstitialAd>& ad,
                               std::function<void()> handler);
  void OnClosed();

  MainThreadInbox inbox_;
  RaisedFrame raisedAt_;  // of adCompleted / adFailed
  bool showing_ = false;
  bool paidThisShow_ = false;
};

}  // namespace sdk
