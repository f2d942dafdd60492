/*
 * Loads, shows and reports one AdMob rewarded interstitial at a time. A load stores the ad and
 * subscribes to it; the ad's events pass through inbox_, and those that end a show raise flags
 * instead of calling the game directly. Update drains the inbox, then turns the flags into the
 * completed or failed callback and a delayed reload. Within a show the order matters: opening sets
 * showing_, a reward counts only while it is set, and closing reads the reward to pick the
 * outcome.
 */
#include "sdk/formats/admob_rv_inter.h"

#include "engine/core/engine.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/attribution/kavaro_appsflyer.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/revenue/revenue_ledger.h"

namespace sdk {

namespace {

namespace admob = platform::admob;

}  // namespace

engine::Handle<AdmobRVInter>& AdmobRVInter::Instance() {
  return ManagerInstance<AdmobRVInter>();
}

void AdmobRVInter::Awake() {
  ClaimManager(*this, AdManagers::Current().rewardedInterstitial);
}

void AdmobRVInter::OnDestroy() {
  if (_rewardedInterstitialAd) _rewardedInterstitialAd->Destroy();
}

void AdmobRVInter::Update() {
  inbox_.Drain();
  // The flags wait until raisedAt_ reports the marked frame as passed. Each is cleared before its
  // callback runs, so a callback that starts another show can raise it again without the new mark
  // being wiped.
  if (!raisedAt_.Passed(engine().time().frameCount)) return;
  if (adCompleted) {
    adCompleted = false;
    if (rvCompletedCallBack) rvCompletedCallBack();
  }
  if (adFailed) {
    adFailed = false;
    if (rvFailedCallBack) rvFailedCallBack();
  }
  if (invokeLoadCall) {
    invokeLoadCall = false;
    invokeLoadAd();
  }
}

// The loading flag stays set after a successful load, until the ad opens, closes or fails to open,
// so repeated calls do not throw away an ad that is ready. A poor quality verdict also stops the
// request.
void AdmobRVInter::loadAdmobRVInter() {
  if (FirebaseManager::Instance().isQualityPoor() || CurrentlyTheAdIsBeingLoaded) return;
  CurrentlyTheAdIsBeingLoaded = true;
  Kavaro& k = Sdk();
  FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::RewardedInterestitial,
                                           k.Placeholder_RVInter, k.RVInter_subPlaceholder,
                                           std::nullopt);
  if (_rewardedInterstitialAd) {
    _rewardedInterstitialAd->Destroy();
    _rewardedInterstitialAd.reset();
  }
  admob::RewardedInterstitialAd::Load(
      k.AdmobRVInterID, admob::AdRequest{},
      {*this, [this](std::shared_ptr<admob::RewardedInterstitialAd> ad,
                     std::optional<admob::LoadAdError> error) {
         inbox_.Run([this, ad, error] {
           if (ad && !error) {
             Log("Rewarded interstitial ad loaded with response : " + ad->GetResponseInfo());
             _rewardedInterstitialAd = ad;
             Subscribe(ad);
           } else {
             Log("rewarded interstitial ad failed to load an ad with error : " +
                 (error ? error->GetMessage() : std::string("no ad")));
             CurrentlyTheAdIsBeingLoaded = false;
           }
         });
       }});
}

// Invoke names the method as text, so renaming loadAdmobRVInter means changing this string as
// well. When the delay ends, the call passes the usual guards and does nothing if a load is
// already under way.
void AdmobRVInter::invokeLoadAd() {
  retryDelay = NextRetryDelay(retryAttempt);
  Log("Reloading Admob RV Inter in " + std::to_string(static_cast<int>(retryDelay)) +
      " seconds (attempt " + std::to_string(retryAttempt) + ").");
  Invoke("loadAdmobRVInter", static_cast<float>(retryDelay));
}

bool AdmobRVInter::isRewardedIntertitialAvailable() {
  try {
    return _rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd();
  } catch (const std::exception&) {
    return false;
  }
}

// Wraps an argument-free handler so that it runs only while its ad is the held one, checked when
// the queued work runs. The weak pointer keeps the ad from owning itself through its own handlers.
platform::Callback<> AdmobRVInter::ForHeld(const std::shared_ptr<admob::RewardedInterstitialAd>& ad,
                                           std::function<void()> handler) {
  std::weak_ptr<admob::RewardedInterstitialAd> weak = ad;
  return {*this, [this, weak, handler] {
            inbox_.Run([this, weak, handler] {
              // Both tests are needed: an expired pointer and an empty member compare equal, so
              // the second rejects an event that arrives when no ad is held.
              if (weak.lock() != _rewardedInterstitialAd || !_rewardedInterstitialAd) {
                Log("Admob RV Inter event for an ad no longer held ignored.");
                return;
              }
              handler();
            });
          }};
}

void AdmobRVInter::Subscribe(const std::shared_ptr<admob::RewardedInterstitialAd>& ad) {
  std::weak_ptr<admob::RewardedInterstitialAd> weak = ad;
  ad->OnAdPaid = {*this, [this, weak](admob::AdValue v) {
                    inbox_.Run([this, weak, v] {
                      if (weak.lock() != _rewardedInterstitialAd) return;
                      if (!SanePaidValue(DollarsFromMicros(v.Value))) {
                        Log("Admob RV Inter paid event with an impossible value " +
                            std::to_string(v.Value) + " micros ignored.");
                        return;
                      }
                      // The exchange tests and sets in one step, and showAdmobRVInter resets the
                      // flag for the next show. The value check comes first, so an impossible
                      // amount does not use up the one report allowed.
                      if (std::exchange(paidThisShow_, true)) {
                        Log("Admob RV Inter paid twice for one impression: the second is "
                            "ignored.");
                        return;
                      }
                      Log("Rewarded interstitial ad paid " + std::to_string(v.Value / 1000000) +
                          " " + v.CurrencyCode + ".");
                      Kavaro& k = Sdk();
                      const PaidImpression paid = PaidImpression::FromAdmob(
                          AdFormats::RewardedInterestitial, k.Placeholder_RVInter,
                          k.RVInter_subPlaceholder, v);
                      if (auto* af = Kavaro_AppsFlyer::Instance().Get()) {
                        af->trackRevenue(paid, AdFormats::RewardedInterestitial);
                      }
                      RevenueLedger::Current().Paid(paid);
                    });
                  }};
  ad->OnAdImpressionRecorded =
      ForHeld(ad, [] { Log("Admob Rewarded interstitial ad recorded an impression."); });
  ad->OnAdClicked = ForHeld(ad, [this] {
    CheckFocus = true;
    Log("Rewarded interstitial ad was clicked.");
    Kavaro& k = Sdk();
    FirebaseManager::Instance().logAdmobData(AdStatus::AdClick, AdFormats::RewardedInterestitial,
                                             k.Placeholder_RVInter, k.RVInter_subPlaceholder,
                                             std::nullopt);
  });
  ad->OnAdFullScreenContentOpened = ForHeld(ad, [this] {
    // Marks the start of the span in which a reward or a close is accepted. Open ads are paused
    // here and resumed in OnClosed.
    showing_ = true;
    CurrentlyTheAdIsBeingLoaded = false;
    Sdk().pauseOpenAdsTemporarily();
  });
  ad->OnAdFullScreenContentClosed = ForHeld(ad, [this] { OnClosed(); });
  ad->OnAdFullScreenContentFailed = {*this, [this, weak](admob::AdError e) {
                                       inbox_.Run([this, weak, e] {
                                         if (weak.lock() != _rewardedInterstitialAd) return;
                                         showing_ = false;
                                         CurrentlyTheAdIsBeingLoaded = false;
                                         adFailed = true;
                                         raisedAt_.Mark(engine().time().frameCount);
                                         Log("Rewarded interstitial ad failed to open full "
                                             "screen content with error : " +
                                             e.GetMessage());
                                         invokeLoadCall = true;
                                       });
                                     }};
}

void AdmobRVInter::OnClosed() {
  // A repeated close finds showing_ already false, so it cannot raise a second outcome or another
  // reload.
  if (!showing_) {
    Log("Admob RV Inter closed without being shown: ignored.");
    return;
  }
  showing_ = false;
  Sdk().enableOpenAdsWhichWereTemporarilyPaused();
  Log("Rewarded interstitial ad full screen content closed.");
  // After a click neither outcome is raised here. Otherwise a close with a reward completes and
  // one without fails, so leaving early reaches the failed callback.
  if (!CheckFocus) {
    if (adRewarded) {
      adRewarded = false;
      adCompleted = true;
      raisedAt_.Mark(engine().time().frameCount);
    } else {
      adFailed = true;
      raisedAt_.Mark(engine().time().frameCount);
    }
  }
  CurrentlyTheAdIsBeingLoaded = false;
  invokeLoadCall = true;
}

// Returns whether the ad was asked to show, not how it ended. The callbacks are stored before the
// availability check, so a failure to show reaches the caller's own failed callback, from Update
// and not from inside this call. Either callback may be empty.
bool AdmobRVInter::showAdmobRVInter(int placeHolderName, std::function<void()> rewardedAdCompleted,
                                    std::function<void()> rewardedFailedCallback) {
  rvCompletedCallBack = std::move(rewardedAdCompleted);
  rvFailedCallBack = std::move(rewardedFailedCallback);
  Kavaro& k = Sdk();
  if (isRewardedIntertitialAvailable()) {
    FirebaseManager::Instance().LogAdShowRequestedData(AdFormats::RewardedInterestitial,
                                                       static_cast<Placeholders>(placeHolderName),
                                                       k.RVInter_subPlaceholder, "Admob");
    // Cleared before Show, because the events of the new show rely on both starting false.
    paidThisShow_ = false;
    adRewarded = false;
    _rewardedInterstitialAd->Show({*this, [this](admob::Reward) {
                                     inbox_.Run([this] {
                                       // The close has already picked the outcome by the time a
                                       // late reward arrives, so only one received while showing
                                       // counts.
                                       if (showing_) {
                                         adRewarded = true;
                                       } else {
                                         Log("Admob RV Inter reward after the close: ignored.");
                                       }
                                     });
                                   }});
    return true;
  }
  Log("Admob RV Inter Failed to Show. Either it is Null of is not Able to Show. Trying to Load "
      "Again.");
  adFailed = true;
  raisedAt_.Mark(engine().time().frameCount);
  invokeLoadCall = true;
  FirebaseManager::Instance().logAdmobData(AdStatus::AdFailedToShow,
                                           AdFormats::RewardedInterestitial, k.Placeholder_RVInter,
                                           k.RVInter_subPlaceholder, std::nullopt);
  return false;
}

}  // namespace sdk
