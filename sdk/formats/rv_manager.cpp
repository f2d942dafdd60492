/*
 * Loads, shows and settles rewarded videos from AppLovin MAX and AdMob for the facade. Network
 * callbacks hand their work to inbox_, which Update drains. A show sets showing_ to the network on
 * screen, and rewards and closes count only while it still names that network. FinishClose ends a
 * show, asks for the next load and raises rewardedVideoAdClosed, and Update later runs the
 * caller's completion callback. AdMob ads are objects owned here, one held and at most one
 * waiting, while MAX ads are addressed by unit id.
 */
#include "sdk/formats/rv_manager.h"

#include <utility>

#include "engine/core/engine.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/attribution/kavaro_appsflyer.h"
#include "sdk/config/placeholder_reader.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/revenue/revenue_ledger.h"

namespace sdk {

namespace {

namespace admob = platform::admob;
namespace max = platform::max;

// Calling an empty std::function throws, so callers may pass no failure callback.
void Call(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace

engine::Handle<RVManager>& RVManager::Instance() {
  return ManagerInstance<RVManager>();
}

void RVManager::Awake() {
  ClaimManager(*this, AdManagers::Current().rewarded);
}

// Both the held and the waiting AdMob ad are owned here, so both have to be destroyed.
void RVManager::OnDestroy() {
  if (rewardedVideoAd) rewardedVideoAd->Destroy();
  if (waitingAd_) waitingAd_->Destroy();
}

void RVManager::Start() {
  // A second Start must not register the MAX handlers again, or one event could be handled twice.
  if (maxCallbacksAdded_) return;
  maxCallbacksAdded_ = true;
  using Cb = max::MaxSdkCallbacks::Rewarded;
  Cb::OnAdLoadedEvent({*this, [this](std::string, max::AdInfo i) {
                         inbox_.Run([i] {
                           Log("HandleRewardedVideoAdLoaded event received with Network:" +
                               i.NetworkName);
                         });
                       }});
  Cb::OnAdLoadFailedEvent(
      {*this, [this](std::string, max::ErrorInfo) { inbox_.Run([this] { OnMaxLoadFailed(); }); }});
  Cb::OnAdDisplayedEvent({*this, [](std::string, max::AdInfo) {}});
  Cb::OnAdClickedEvent({*this, [this](std::string, max::AdInfo i) {
                          inbox_.Run([i] {
                            Kavaro& k = Sdk();
                            FirebaseManager::Instance().logMaxAdData(
                                AdStatus::AdClick, AdFormats::RewardedVideo, k.Placeholder_RV,
                                k.RV_subPlaceholder, i);
                          });
                        }});
  Cb::OnAdReceivedRewardEvent({*this, [this](std::string, max::Reward, max::AdInfo) {
                                 inbox_.Run([this] { OnMaxReward(); });
                               }});
  Cb::OnAdDisplayFailedEvent({*this, [this](std::string, max::ErrorInfo, max::AdInfo) {
                                inbox_.Run([this] { OnMaxDisplayFailed(); });
                              }});
  Cb::OnAdHiddenEvent(
      {*this, [this](std::string, max::AdInfo) { inbox_.Run([this] { OnMaxHidden(); }); }});
  Cb::OnAdRevenuePaidEvent(
      {*this, [this](std::string, max::AdInfo i) { inbox_.Run([this, i] { OnMaxPaid(i); }); }});
}

void RVManager::Update() {
  // Draining comes first, so a close that arrived since the last step is already recorded when the
  // flags below are read. The callback still waits for a later frame: a close handled in frame 100
  // is answered in frame 101.
  inbox_.Drain();
  if (!rewardedVideoAdClosed || !closedAt_.Passed(engine().time().frameCount)) return;
  if (rewardedVideoAdCallbackAction && rewardedVideoAdisCompleted) {
    rewardedVideoAdClosed = false;
    rewardedVideoAdisCompleted = false;
    // The flags and the stored callback are cleared before the call, because the callback may
    // start another rewarded video. Clearing them afterwards would wipe the state and callback of
    // that new show.
    auto callback = std::exchange(rewardedVideoAdCallbackAction, nullptr);
    callback();
    Log("Rewarded Video Ad is completed with CALLBACK.");
  } else {
    rewardedVideoAdClosed = false;
    Log("Rewarded Video Ad is not completed or callback is Null.");
  }
}

// Asks each enabled network for an ad only if it has none ready, so it can be called freely after
// closes, failed shows and availability checks. Nothing is requested while the quality check
// reports poor.
void RVManager::loadRewardedVideoAds() {
  if (FirebaseManager::Instance().isQualityPoor()) return;
  Kavaro& k = Sdk();
  FirebaseManager& fm = FirebaseManager::Instance();
  const PlaceholderReader& reader = PlaceholderReader::Instance();
  Log("Loading Rewarded Ads.");
  // isAdmobRVAvailable rises when a load is taken into rewardedVideoAd and falls when that ad
  // opens, fails to show or is paid. While it is up, the held ad is not replaced.
  if (reader.areRewardedAdmob && !isAdmobRVAvailable) {
    if (showing_ == Showing::Admob) {
      // Loading would replace the held ad, which is on screen: its close and reward would be
      // lost. The close loads again.
      Log("Admob RV on screen: the next Admob RV load waits until it closes.");
    } else {
      fm.logAdmobData(AdStatus::AdRequest, AdFormats::RewardedVideo, k.Placeholder_RV,
                      k.RV_subPlaceholder, std::nullopt);
      loadAdmobRewardedAds();
    }
  }
  if (reader.areRewardedMax && !max::MaxSdk::IsRewardedAdReady(k.ApplovoinRewardedVideoUnitID)) {
    fm.logMaxAdData(AdStatus::AdRequest, AdFormats::RewardedVideo, k.Placeholder_RV,
                    k.RV_subPlaceholder, std::nullopt);
    max::MaxSdk::LoadRewardedAd(k.ApplovoinRewardedVideoUnitID);
  }
  if (!reader.areRewardedAdmob && !reader.areRewardedMax) {
    Log("Rewarded Ads are Disabled: No Rewarded Ads will be Loaded or Displayed.");
  }
}

// Wraps an AdMob event so that its handler runs only if the ad is still the held one. The
// comparison is made when the inbox runs the job, not when the event is raised, since the ad may
// be replaced in between. The weak pointer keeps a handler stored inside the ad from keeping that
// same ad alive.
platform::Callback<> RVManager::ForHeld(const std::shared_ptr<admob::RewardedAd>& ad,
                                        std::function<void()> handler) {
  std::weak_ptr<admob::RewardedAd> weak = ad;
  return {*this, [this, weak, handler] {
            inbox_.Run([this, weak, handler] {
              auto held = weak.lock();
              if (!held || held != rewardedVideoAd) {
                Log("Admob RV event for an ad no longer held ignored.");
                return;
              }
              handler();
            });
          }};
}

// Destroys the held ad before requesting a new one, so it must not be called while an AdMob ad is
// on screen; loadRewardedVideoAds checks this first.
void RVManager::loadAdmobRewardedAds() {
  if (rewardedVideoAd) {
    rewardedVideoAd->Destroy();
    rewardedVideoAd.reset();
  }
  admob::RewardedAd::Load(
      Sdk().AdmobRVideoID, admob::AdRequest{},
      {*this,
       [this](std::shared_ptr<admob::RewardedAd> ad, std::optional<admob::LoadAdError> error) {
         inbox_.Run([this, ad, error] {
           Log("Loading RewardedVideoAd");
           // A failed AdMob load schedules no retry of its own, unlike OnMaxLoadFailed.
           // isAdmobRVAvailable stays down, so the next loadRewardedVideoAds call requests again.
           if (!ad || error) {
             Log("HandleRewardedAdFailedToLoad event received with message: " +
                 (error ? error->GetMessage() : std::string("no ad")));
             return;
           }
           if (showing_ == Showing::Admob) {
             // Only the newest waiting ad is kept; an earlier one is destroyed before its pointer
             // is overwritten.
             if (waitingAd_) waitingAd_->Destroy();
             waitingAd_ = ad;
             Log("Admob RV loaded while one is on screen: it waits until that one closes.");
             return;
           }
           // Two requests can be under way at once, because isAdmobRVAvailable rises only with an
           // answer. The later answer then replaces the ad the earlier one brought.
           if (rewardedVideoAd) rewardedVideoAd->Destroy();
           rewardedVideoAd = ad;
           isAdmobRVAvailable = true;
           Log("HandleRewardedVideoAdLoaded event received with Network Admob.");
           SubscribeAdmob(ad);
         });
       }});
}

// Called only once the ad is in rewardedVideoAd, since the handlers drop events of an ad that is
// not held. A waiting ad therefore gets its handlers on adoption.
void RVManager::SubscribeAdmob(const std::shared_ptr<admob::RewardedAd>& ad) {
  ad->OnAdFullScreenContentOpened = ForHeld(ad, [this] {
    Log("HandleRewardedAdOpening event received for RV");
    isAdmobRVAvailable = false;
  });
  ad->OnAdFullScreenContentClosed = ForHeld(ad, [this] { OnAdmobClosed(); });
  ad->OnAdImpressionRecorded =
      ForHeld(ad, [] { Log("HandleRewardedVideoAdImpressionRecorded event received"); });
  ad->OnAdClicked = ForHeld(ad, [] {
    Log("HandleRewardedVideoAdClicked event received");
    Kavaro& k = Sdk();
    FirebaseManager::Instance().logAdmobData(AdStatus::AdClick, AdFormats::RewardedVideo,
                                             k.Placeholder_RV, k.RV_subPlaceholder, std::nullopt);
  });
  // The failure and paid events carry an argument, which ForHeld's handlers do not take, so these
  // two repeat the held-ad check themselves.
  std::weak_ptr<admob::RewardedAd> weak = ad;
  ad->OnAdFullScreenContentFailed = {*this, [this, weak](admob::AdError e) {
                                       inbox_.Run([this, weak, e] {
                                         if (weak.lock() != rewardedVideoAd) return;
                                         showing_ = Showing::None;
                                         Log("HandleRewardedAdFailedToShow event received with "
                                             "message: " +
                                             e.GetMessage());
                                         // Must come before the adoption, which raises the flag
                                         // again for the ad it takes over.
                                         isAdmobRVAvailable = false;
                                         AdoptWaitingAdmobAd();
                                       });
                                     }};
  ad->OnAdPaid = {*this, [this, weak](admob::AdValue v) {
                    inbox_.Run([this, weak, v] {
                      if (weak.lock() != rewardedVideoAd) return;
                      OnAdmobPaid(v);
                    });
                  }};
}

void RVManager::AdoptWaitingAdmobAd() {
  if (!waitingAd_) return;
  if (rewardedVideoAd) rewardedVideoAd->Destroy();
  // Emptying waitingAd_ leaves the ad with one owner, so OnDestroy does not destroy it twice. Late
  // events of the replaced ad now fail the held-ad check.
  rewardedVideoAd = std::exchange(waitingAd_, nullptr);
  isAdmobRVAvailable = true;
  Log("HandleRewardedVideoAdLoaded event received with Network Admob.");
  SubscribeAdmob(rewardedVideoAd);
}

// Only notes that the reward was earned; the caller's callback waits for the close and runs from
// Update.
void RVManager::OnAdmobReward() {
  if (showing_ != Showing::Admob) {
    Log("Admob RV reward after the ad closed: ignored.");
    return;
  }
  rewardedVideoAdisCompleted = true;
}

void RVManager::OnAdmobClosed() {
  if (showing_ != Showing::Admob) {
    Log("Admob RV closed without being shown: ignored.");
    return;
  }
  // The close alone earns nothing for AdMob: the reward counts only if OnAdmobReward set the flag
  // earlier.
  FinishClose(false);
}

void RVManager::OnAdmobPaid(const admob::AdValue& value) {
  // AdMob gives the value in millionths of a currency unit, so 2500 means 0.0025. The check
  // precedes the paidThisShow_ mark, so a rejected value does not use up the one payment accepted
  // per show.
  if (!SanePaidValue(DollarsFromMicros(value.Value))) {
    Log("Admob RV paid event with an impossible value " + std::to_string(value.Value) +
        " micros ignored.");
    return;
  }
  // The exchange reads the old mark and sets it in one step: the first event sees false and goes
  // on, the second sees true and stops. Each show resets it.
  if (std::exchange(paidThisShow_, true)) {
    Log("Admob RV paid twice for one impression: the second is ignored.");
    return;
  }
  Kavaro& k = Sdk();
  isAdmobRVAvailable = false;
  Log("Admob Ad Paid.");
  k.lastAdShownTime = k.UtcNowSeconds();
  k.AdShowingAtTheMoment = true;
  const PaidImpression paid = PaidImpression::FromAdmob(AdFormats::RewardedVideo, k.Placeholder_RV,
                                                        k.RV_subPlaceholder, value);
  RevenueLedger::Current().Paid(paid);
  if (auto* af = Kavaro_AppsFlyer::Instance().Get())
    af->trackRevenue(paid, AdFormats::RewardedVideo);
}

void RVManager::OnMaxLoadFailed() {
  Log("HandleRewardedAdFailedToLoad event received");
  retryDelay = NextRetryDelay(retryAttempt);
  Log("Retrying Max RV load in " + std::to_string(static_cast<int>(retryDelay)) +
      " seconds (attempt " + std::to_string(retryAttempt) + ").");
  // The method is named by a string, so renaming loadRewardedVideoAds means changing it here too.
  // The retry repeats the whole load, including the quality check and an AdMob request if one is
  // due.
  Invoke("loadRewardedVideoAds", static_cast<float>(retryDelay));
}

void RVManager::OnMaxReward() {
  if (showing_ != Showing::Max) {
    Log("Max RV reward after the ad closed: ignored.");
    return;
  }
  rewardedVideoAdisCompleted = true;
}

// Takes back the open-ad pause and the showing_ mark made before the show. It does not go through
// FinishClose, so no close is recorded and no reward is earned.
void RVManager::OnMaxDisplayFailed() {
  showing_ = Showing::None;
  Sdk().enableOpenAdsWhichWereTemporarilyPaused();
  Log("OnRewardedAdFailedToDisplayEvent");
}

void RVManager::OnMaxHidden() {
  if (showing_ != Showing::Max) {
    Log("Max RV hidden without being shown: ignored.");
    return;
  }
  // A MAX rewarded ad that closes counts as watched, reward event or not.
  FinishClose(true);
}

// The order matters. showing_ is cleared before loading, because loadRewardedVideoAds skips AdMob
// while an AdMob ad is on screen. A waiting ad is adopted before loading, so that its raised
// isAdmobRVAvailable prevents a needless request.
void RVManager::FinishClose(bool completes) {
  const bool admob = showing_ == Showing::Admob;
  showing_ = Showing::None;
  if (admob) AdoptWaitingAdmobAd();
  Kavaro& k = Sdk();
  Log("HandleRewardedVideoAdClosed event received");
  k.lastAdShownTime = k.UtcNowSeconds();
  loadRewardedVideoAds();
  k.AdShowingAtTheMoment = false;
  // Only ever sets the flag, so a reward AdMob reported before the close is kept when `completes`
  // is false.
  if (completes) rewardedVideoAdisCompleted = true;
  rewardedVideoAdClosed = true;
  closedAt_.Mark(engine().time().frameCount);
  k.enableOpenAdsWhichWereTemporarilyPaused();
}

void RVManager::OnMaxPaid(const max::AdInfo& info) {
  if (!SanePaidValue(info.Revenue)) {
    Log("Max RV paid event with an impossible revenue " + std::to_string(info.Revenue) +
        " ignored.");
    return;
  }
  Kavaro& k = Sdk();
  FirebaseManager& fm = FirebaseManager::Instance();
  if (k.SamplingEnabled) {
    Log("AppsFlyer Sampled Data for Admob is Enabled.");
    // With sampling on, an event for which this answers true goes no further here: the show is not
    // marked as paid, and neither the ledger nor trackRevenue is reached.
    if (k.ShouldSendToDefault(info.AdFormat)) return;
  }
  if (std::exchange(paidThisShow_, true)) {
    Log("Max RV paid twice for one impression: the second is ignored.");
    return;
  }
  k.lastAdShownTime = k.UtcNowSeconds();
  k.AdShowingAtTheMoment = true;
  if (fm._FirebaseOkToUse) fm.logMaxImpression(info);
  const PaidImpression paid = PaidImpression::FromMax(AdFormats::RewardedVideo, k.Placeholder_RV,
                                                      k.RV_subPlaceholder, info);
  if (auto* af = Kavaro_AppsFlyer::Instance().Get())
    af->trackRevenue(paid, AdFormats::RewardedVideo);
  RevenueLedger::Current().Paid(paid);
}

// Asks the ad itself rather than isAdmobRVAvailable, because an ad can be held and yet no longer
// be showable.
bool RVManager::AdmobReady() const {
  return rewardedVideoAd && rewardedVideoAd->CanShowAd();
}

// Answers for the placement's own network only: Network 2 means AdMob and any other value means
// MAX, without counting a possible fail-over. With loadNewRV a missing ad is requested, but the
// answer is still false because the load finishes later.
bool RVManager::isRewardedVideoAdAvailable(Placeholders placeholer, bool loadNewRV) {
  const Placeholder* entry = PlaceholderReader::Instance().getPlceHolderObj(placeholer);
  if (entry == nullptr) {
    Log("RV Json Object is Null. Check JSON");
    return false;
  }
  if (!entry->RV.Enabled) {
    Log("RV are Disabled from Json for Placeholder: " + ToString(placeholer));
    return false;
  }
  if (entry->RV.Network == 2) {
    if (AdmobReady()) return true;
    if (loadNewRV) loadRewardedVideoAds();
    Log("Admob RewardedAd is Null");
    return false;
  }
  if (max::MaxSdk::IsRewardedAdReady(Sdk().ApplovoinRewardedVideoUnitID)) return true;
  if (loadNewRV) loadRewardedVideoAds();
  return false;
}

// Needs AdmobReady() to have just returned true, as the held ad is used without a check. The show
// state is set before Show, so that the events it causes find showing_ and paidThisShow_ prepared.
void RVManager::ShowAdmob(std::function<void()> completed) {
  Sdk().pauseOpenAdsTemporarily();
  rewardedVideoAdCallbackAction = std::move(completed);
  showing_ = Showing::Admob;
  paidThisShow_ = false;
  rewardedVideoAd->Show(
      {*this, [this](admob::Reward) { inbox_.Run([this] { OnAdmobReward(); }); }});
}

// Returns true once a show has been requested, not when it is watched. The checks on
// initialisation and on the placement entry return false without running rewardedFailedCallback;
// past them, a false return means it has been run if given.
bool RVManager::showRewardedVideoAds(std::function<void()> rewardedAdCompleted,
                                     std::function<void()> rewardedFailedCallback) {
  Kavaro& k = Sdk();
  FirebaseManager& fm = FirebaseManager::Instance();
  if (!k.AdsSDKInitialized) {
    Log("SDK is not Initialized. Make sure you have called init function.");
    return false;
  }
  const Placeholder* entry = PlaceholderReader::Instance().getPlceHolderObj(k.Placeholder_RV);
  if (entry == nullptr) {
    Log("RV Json Object is Null. Check JSON");
    return false;
  }
  if (!entry->RV.Enabled) {
    Log("RV are Disabled from Json for Placeholder: " + ToString(k.Placeholder_RV));
    return false;
  }
  // This value is logged when an AdMob placement has no ad ready; a failed fail-over from MAX
  // changes it to AdFailedToShow below.
  AdStatus status = AdStatus::AdFailedToShowIsNull;
  if (entry->RV.Network == 2) {
    if (AdmobReady()) {
      fm.LogAdShowRequestedData(AdFormats::RewardedVideo, k.Placeholder_RV, k.RV_subPlaceholder,
                                "Admob");
      ShowAdmob(std::move(rewardedAdCompleted));
      return true;
    }
    Call(rewardedFailedCallback);
  } else {
    if (max::MaxSdk::IsRewardedAdReady(k.ApplovoinRewardedVideoUnitID)) {
      k.pauseOpenAdsTemporarily();
      fm.LogAdShowRequestedData(AdFormats::RewardedVideo, k.Placeholder_RV, k.RV_subPlaceholder,
                                "Max");
      showing_ = Showing::Max;
      paidThisShow_ = false;
      max::MaxSdk::ShowRewardedAd(k.ApplovoinRewardedVideoUnitID, ToString(k.Placeholder_RV));
      // Storing the callback after the show call is early enough, because only Update runs it,
      // once the close is recorded.
      rewardedVideoAdCallbackAction = std::move(rewardedAdCompleted);
      return true;
    }
    fm.logMaxAdData(AdStatus::AdFailedToShowIsNull, AdFormats::RewardedVideo, k.Placeholder_RV,
                    k.RV_subPlaceholder, std::nullopt);
    // Asks for a new MAX ad before trying the fail-over. An AdMob ad that is already loaded
    // survives this call, because isAdmobRVAvailable is up, and can be shown below.
    loadRewardedVideoAds();
    Log("Max RV Failed to Show.");
    if (!k.ShowAdmobOnMaxFailOver) {
      Call(rewardedFailedCallback);
      return false;
    }
    Log("Trying to Show Admob RV on Max RV Fail");
    if (AdmobReady()) {
      ShowAdmob(std::move(rewardedAdCompleted));
      return true;
    }
    Log("Admob RV Failed to Show on Max RV Fail");
    Call(rewardedFailedCallback);
    status = AdStatus::AdFailedToShow;
  }
  fm.logAdmobData(status, AdFormats::RewardedVideo, k.Placeholder_RV, k.RV_subPlaceholder,
                  std::nullopt);
  loadRewardedVideoAds();
  return false;
}

}  // namespace sdk
