#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "platform/admob/admob.h"
#include "platform/max/max.h"
#include "sdk/formats/format_support.h"
#include "sdk/kavaro/ad_managers.h"

namespace sdk {

// Keeps rewarded videos of both networks loaded and shows one for the facade (failing over from
// AppLovin MAX to AdMob when configured). The caller's completion callback runs from the frame
// step on the frame after a rewarded ad closes with its reward earned (an AppLovin MAX ad that
// closes always counts as earned); the failure callback runs at once when no ad can be shown.
class RVManager : public engine::Component, public RewardedManager {
 public:
  static engine::Handle<RVManager>& Instance();

  std::function<void()> rewardedVideoAdCallbackAction;
  bool rewardedVideoAdisCompleted = false;
  bool rewardedVideoAdClosed = false;
  int retryAttempt = 0;
  double retryDelay = 0.0;
  std::shared_ptr<platform::admob::RewardedAd> rewardedVideoAd;
  bool isAdmobRVAvailable = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void loadRewardedVideoAds() override;
  bool isRewardedVideoAdAvailable(Placeholders placeholer, bool loadNewRV) override;
  bool showRewardedVideoAds(std::function<void()> rewardedAdCompleted,
                            std::function<void()> rewardedFailedCallback) override;
  void loadAdmobRewardedAds();

 private:
  enum class Showing { None, Max, Admob };
  bool AdmobReady() const;
  void ShowAdmob(std::function<void()> completed);
  void SubscribeAdmob(const std::shared_ptr<platform::admob::RewardedAd>& ad);
  platform::Callback<> ForHeld(const std::shared_ptr<platform::admob::RewardedAd>& ad,
                               std::function<void()> handler);
  void OnMaxLoadFailed();
  void OnMaxReward();
  void OnMaxHidden();
  void OnMaxDisplayFailed();
  void OnMaxPaid(const platform::max::AdInfo& info);
  void OnAdmobClosed();
  // The close of the ad on screen; `completes`: the close itself earns the reward (MAX).
  void FinishClose(bool completes);
  void OnAdmobPaid(const platform::admob::AdValue& value);
  void OnAdmobReward();
  // The AdMob ad on screen has gone (closed or failed): a load that answered meanwhile is held.
  void AdoptWaitingAdmobAd();

  MainThreadInbox inbox_;
  // An AdMob load that answered while the held ad was on screen: it waits for that ad to go.
  std::shared_ptr<platform::admob::RewardedAd> waitingAd_;
  RaisedFrame closedAt_;
  bool maxCallbacksAdded_ = false;
  Showing showing_ = Showing::None;
  bool paidThisShow_ = false;
};

}  // namespace sdk
