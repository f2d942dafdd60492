/*
 * Loads, shows and accounts for full-screen ads of two networks. Events of both networks pass
 * through inbox_, so the handlers below run on the main thread, either at once or from Update.
 * AdmobAdAvailable and MaxAdAvailable decide whether loadInterestitials sends a new request, while
 * readiness to show is asked of the AdMob ad or the MAX SDK. A show leads from ShowInterestitial
 * to opened, paid and closed events, tracked by showing_ and paidThisShow_. The closed handlers
 * request the next ad and raise interAdClosed, which Update turns into the caller's callback in a
 * later frame.
 */
#include "sdk/formats/interestitials_manager.h"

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

const char* Bool(bool b) {
  return b ? "True" : "False";
}

}  // namespace

engine::Handle<InterestitialsManager>& InterestitialsManager::Instance() {
  return ManagerInstance<InterestitialsManager>();
}

void InterestitialsManager::Awake() {
  ClaimManager(*this, AdManagers::Current().interstitials);
}

// The AdMob ad is an object held here and is ended explicitly. MAX ads are addressed by unit ID,
// so there is nothing to release for them.
void InterestitialsManager::OnDestroy() {
  if (AdmobInterestitialAd) AdmobInterestitialAd->Destroy();
}

// The guard makes a repeated Start do nothing. Each lambda copies its event data into the inbox
// work, because a queued item runs after the network's own callback has returned.
void InterestitialsManager::Start() {
  if (maxCallbacksAdded_) return;
  maxCallbacksAdded_ = true;
  using Cb = max::MaxSdkCallbacks::Interstitial;
  Cb::OnAdLoadedEvent(
      {*this, [this](std::string, max::AdInfo i) { inbox_.Run([this, i] { OnMaxLoaded(i); }); }});
  Cb::OnAdLoadFailedEvent({*this, [this](std::string, max::ErrorInfo e) {
                             inbox_.Run([this, e] { OnMaxLoadFailed(e); });
                           }});
  Cb::OnAdDisplayedEvent(
      {*this, [this](std::string, max::AdInfo) { inbox_.Run([this] { OnMaxDisplayed(); }); }});
  Cb::OnAdClickedEvent(
      {*this, [this](std::string, max::AdInfo i) { inbox_.Run([this, i] { OnMaxClicked(i); }); }});
  Cb::OnAdHiddenEvent(
      {*this, [this](std::string, max::AdInfo) { inbox_.Run([this] { OnMaxHidden(); }); }});
  Cb::OnAdDisplayFailedEvent({*this, [this](std::string, max::ErrorInfo e, max::AdInfo) {
                                inbox_.Run([this, e] { OnMaxDisplayFailed(e); });
                              }});
  Cb::OnAdRevenuePaidEvent(
      {*this, [this](std::string, max::AdInfo i) { inbox_.Run([this, i] { OnMaxPaid(i); }); }});
  Log("Max Callbacks Added.");
}

void InterestitialsManager::Update() {
  // Drained before the flag is looked at, but a close handled here is still not delivered in this
  // step: closed in frame 100, Passed(100) is false and Passed(101) is true.
  inbox_.Drain();
  if (interAdClosed && closedAt_.Passed(engine().time().frameCount)) {
    interAdClosed = false;
    // The callback is moved out and the flag cleared before the call, so a callback that starts
    // another show can store a new callback without it being wiped here.
    if (auto callback = std::exchange(InterAdClosedCallBack, nullptr)) callback();
  }
}

// Requests an ad from each network that the placeholders use and whose flag is false. RetryStep
// also reaches this method by its name. The two flags differ: AdMob's turns true with the request,
// MAX's only when OnMaxLoaded arrives, so a call made while a MAX load is under way asks MAX
// again.
void InterestitialsManager::loadInterestitials() {
  if (FirebaseManager::Instance().isQualityPoor()) return;
  Kavaro& k = Sdk();
  FirebaseManager& fm = FirebaseManager::Instance();
  const PlaceholderReader& reader = PlaceholderReader::Instance();
  if (reader.areInterAdmob && !AdmobAdAvailable) {
    fm.logAdmobData(AdStatus::AdRequest, AdFormats::Interestitial, k.Placeholder_Inter,
                    k.Inter_subPlaceholder, std::nullopt);
    loadAdmobInterAd();
    Log("Call Sent to Load Admob Inter 1");
  }
  if (reader.areInterMax && !MaxAdAvailable) {
    max::MaxSdk::LoadInterstitial(k.ApplovoinInterestitialUnitID);
    fm.logMaxAdData(AdStatus::AdRequest, AdFormats::Interestitial, k.Placeholder_Inter,
                    k.Inter_subPlaceholder, std::nullopt);
    Log("Call Sent to Load Max Inter 1");
  }
  Log(std::string(" Load Inters: Are InterAdmob = ") + Bool(reader.areInterAdmob) +
      " Admob Available  = " + Bool(AdmobAdAvailable) + " Are InterMax = " +
      Bool(reader.areInterMax) + " Max Available  = " + Bool(MaxAdAvailable) + " ");
}

// Wraps a handler in two steps: the inbox moves it to the main thread, and there the ad is
// compared with the one held now. The comparison has to happen inside the queued work, since the
// held ad can be replaced between the event and the drain.
template <class... A>
platform::Callback<A...> InterestitialsManager::ForHeld(
    const std::shared_ptr<admob::InterstitialAd>& ad, std::function<void(A...)> handler) {
  // The ad stores this callback, so a shared_ptr captured here would make the ad own itself and
  // never be freed.
  std::weak_ptr<admob::InterstitialAd> weak = ad;
  return {*this, [this, weak, handler](A... args) {
            inbox_.Run([this, weak, handler, args...] {
              // The locked pointer also keeps the ad alive until the handler ends, even when the
              // handler drops the held one, as OnAdmobClosed does through its reload.
              auto held = weak.lock();
              // The null test is needed in its own right: an expired ad and an empty slot would
              // compare equal.
              if (!held || held != AdmobInterestitialAd) {
                Log("Admob Inter event for an ad no longer held ignored.");
                return;
              }
              handler(args...);
            });
          }};
}

// Replaces the held AdMob ad with a fresh request. Events of the old ad that are still queued are
// then ignored by ForHeld.
void InterestitialsManager::loadAdmobInterAd() {
  if (AdmobInterestitialAd) {
    AdmobInterestitialAd->Destroy();
    AdmobInterestitialAd.reset();
  }
  // True from the request on, not from its success, so further loadInterestitials calls neither
  // repeat the request nor destroy the ad. It is set before Load so that a failure reported during
  // that call is not overwritten.
  AdmobAdAvailable = true;
  admob::InterstitialAd::Load(
      Sdk().AdmobInterID, admob::AdRequest{},
      {*this,
       [this](std::shared_ptr<admob::InterstitialAd> ad, std::optional<admob::LoadAdError> error) {
         inbox_.Run([this, ad, error] {
           if (ad && !error) {
             AdmobInterestitialAd = ad;
             Log("AdmobInterHandleAdLoaded event received");
             SubscribeAdmob(ad);
           } else {
             Log("AdmobInterHandleFailedToReceiveAd event received with message: " +
                 (error ? error->GetMessage() : std::string("no ad")));
             // No timer is started for AdMob; clearing the flag lets the next loadInterestitials
             // call ask again.
             AdmobAdAvailable = false;
           }
         });
       }});
}

// Handlers belong to one ad object, so each newly loaded ad needs its own set, attached before it
// can be shown.
void InterestitialsManager::SubscribeAdmob(const std::shared_ptr<admob::InterstitialAd>& ad) {
  ad->OnAdFullScreenContentOpened = ForHeld<>(ad, std::function<void()>([this] {
                                                showing_ = true;
                                                Log("AdmobInterHandleAdOpening event received");
                                              }));
  ad->OnAdFullScreenContentClosed =
      ForHeld<>(ad, std::function<void()>([this] { OnAdmobClosed(); }));
  ad->OnAdImpressionRecorded = ForHeld<>(
      ad, std::function<void()>([] { Log("AdmobInterHandleAdRecorded event received"); }));
  ad->OnAdClicked = ForHeld<>(ad, std::function<void()>([] {
                                Log("AdmobInterHandleAdClicked event received");
                                Kavaro& k = Sdk();
                                FirebaseManager::Instance().logAdmobData(
                                    AdStatus::AdClick, AdFormats::Interestitial,
                                    k.Placeholder_Inter, k.Inter_subPlaceholder, std::nullopt);
                              }));
  ad->OnAdFullScreenContentFailed = ForHeld<admob::AdError>(
      ad, std::function<void(admob::AdError)>([this](admob::AdError e) {
        // With showing_ false, a closed event for this ad would be ignored, so the app-open pause
        // begun in ShowAdmob has to be ended in this handler.
        showing_ = false;
        Log("AdmobInterHandleAdFailedToShowAd event received with error: " + e.GetMessage());
        Sdk().enableOpenAdsWhichWereTemporarilyPaused();
        // The used ad can never show: free the slot so the next load asks AdMob again.
        AdmobAdAvailable = false;
      }));
  ad->OnAdPaid = ForHeld<admob::AdValue>(
      ad, std::function<void(admob::AdValue)>([this](admob::AdValue v) { OnAdmobPaid(v); }));
}

void InterestitialsManager::OnAdmobClosed() {
  // showing_ is set by the opened event and cleared by the first close, so a repeated close cannot
  // start a second reload or raise the callback again.
  if (!showing_) {
    Log("Admob Inter closed without being shown: ignored.");
    return;
  }
  showing_ = false;
  Kavaro& k = Sdk();
  // Has to be false before loadInterestitials below, which would otherwise skip AdMob and leave
  // the used ad in the slot.
  AdmobAdAvailable = false;
  Log("AdmobInterHandleAdClosed event received");
  k.lastAdShownTime = k.UtcNowSeconds();
  loadInterestitials();
  k.AdShowingAtTheMoment = false;
  interAdClosed = true;
  closedAt_.Mark(engine().time().frameCount);
  k.enableOpenAdsWhichWereTemporarilyPaused();
}

// AdMob reports millionths of a dollar: 12500 micros become 0.0125 dollars and are counted, while
// a negative value or one above 1000 dollars is dropped.
void InterestitialsManager::OnAdmobPaid(const admob::AdValue& value) {
  const double usd = DollarsFromMicros(value.Value);
  if (!SanePaidValue(usd)) {
    Log("Admob Inter paid event with an impossible value " + std::to_string(value.Value) +
        " micros ignored.");
    return;
  }
  // Tested after the value check, so a dropped report does not use up the one count allowed for
  // this show.
  if (paidThisShow_) {
    Log("Admob Inter paid twice for one impression: the second is ignored.");
    return;
  }
  paidThisShow_ = true;
  Kavaro& k = Sdk();
  k.lastAdShownTime = k.UtcNowSeconds();
  k.AdShowingAtTheMoment = true;
  const PaidImpression paid = PaidImpression::FromAdmob(
      AdFormats::Interestitial, k.Placeholder_Inter, k.Inter_subPlaceholder, value);
  RevenueLedger::Current().Paid(paid);
  if (auto* af = Kavaro_AppsFlyer::Instance().Get())
    af->trackRevenue(paid, AdFormats::Interestitial);
}

void InterestitialsManager::OnMaxLoaded(const max::AdInfo& info) {
  MaxAdAvailable = true;
  Log("Max Inter Ad Loaded 1 with Network:" + info.NetworkName);
}

// Shared by load and display failures, with one counter for both: two failed loads wait 2 and 4
// seconds, and a failed display after them waits 8. Invoke takes the method by name, so renaming
// loadInterestitials means changing this string too.
void InterestitialsManager::RetryStep() {
  retryDelay = NextRetryDelay(retryAttempt);
  Log("Retrying Max Inter load in " + std::to_string(static_cast<int>(retryDelay)) +
      " seconds (attempt " + std::to_string(retryAttempt) + ").");
  Invoke("loadInterestitials", static_cast<float>(retryDelay));
}

void InterestitialsManager::OnMaxLoadFailed(const max::ErrorInfo& error) {
  Log("InterHandleFailedToReceiveAd event received with message: " + error.Message);
  MaxAdAvailable = false;
  Log("Max Inter Ad Load Failed 1");
  RetryStep();
}

void InterestitialsManager::OnMaxDisplayed() {
  showing_ = true;
  // The loaded ad is used up once it is on screen, so a load requested during the show already
  // asks MAX for the next one.
  MaxAdAvailable = false;
  Log("InterHandleAdOpening event received");
}

void InterestitialsManager::OnMaxClicked(const max::AdInfo& info) {
  Kavaro& k = Sdk();
  FirebaseManager::Instance().logMaxAdData(AdStatus::AdClick, AdFormats::Interestitial,
                                           k.Placeholder_Inter, k.Inter_subPlaceholder, info);
}

// Counterpart of OnAdmobClosed, with the same showing_ guard against a repeated event.
void InterestitialsManager::OnMaxHidden() {
  if (!showing_) {
    Log("Max Inter hidden without being shown: ignored.");
    return;
  }
  showing_ = false;
  Kavaro& k = Sdk();
  MaxAdAvailable = false;
  Log("InterHandleAdClosed event received");
  k.lastAdShownTime = k.UtcNowSeconds();
  k.AdShowingAtTheMoment = false;
  interAdClosed = true;
  closedAt_.Mark(engine().time().frameCount);
  k.enableOpenAdsWhichWereTemporarilyPaused();
  loadInterestitials();
}

// The ad did not appear, so the pause is ended here and the next request waits for the growing
// delay, unlike the immediate reload after a close.
void InterestitialsManager::OnMaxDisplayFailed(const max::ErrorInfo& error) {
  showing_ = false;
  Log("Max Interestitial Failed to Show with Error " + error.Message);
  Sdk().enableOpenAdsWhichWereTemporarilyPaused();
  MaxAdAvailable = false;
  RetryStep();
}

// MAX reports revenue in dollars, so no conversion is made; a revenue of -1 fails the range check
// and is dropped. As with AdMob, one paid event is counted per show.
void InterestitialsManager::OnMaxPaid(const max::AdInfo& info) {
  if (!SanePaidValue(info.Revenue)) {
    Log("Max Inter paid event with an impossible revenue " + std::to_string(info.Revenue) +
        " ignored.");
    return;
  }
  if (paidThisShow_) {
    Log("Max Inter paid twice for one impression: the second is ignored.");
    return;
  }
  paidThisShow_ = true;
  Kavaro& k = Sdk();
  FirebaseManager& fm = FirebaseManager::Instance();
  MaxAdAvailable = false;
  // Only the analytics impression depends on Firebase being usable; the ledger entry below is made
  // either way.
  if (fm._FirebaseOkToUse) fm.logMaxImpression(info);
  k.lastAdShownTime = k.UtcNowSeconds();
  k.AdShowingAtTheMoment = true;
  const PaidImpression paid = PaidImpression::FromMax(AdFormats::Interestitial, k.Placeholder_Inter,
                                                      k.Inter_subPlaceholder, info);
  RevenueLedger::Current().Paid(paid);
  if (auto* af = Kavaro_AppsFlyer::Instance().Get())
    af->trackRevenue(paid, AdFormats::Interestitial);
}

// Asks the ad itself, because AdmobAdAvailable is also true while a request is still under way.
bool InterestitialsManager::AdmobReady() const {
  return AdmobInterestitialAd && AdmobInterestitialAd->CanShowAd();
}

// Answers for the placeholder's configured network, where 2 selects AdMob and any other value MAX.
// The fail-over that ShowInterestitial may use is not considered. An unknown placeholder gives
// false without starting a load.
bool InterestitialsManager::isInterestitialReadyToShow(Placeholders placeholer, bool LoadNewInter) {
  interTemp = PlaceholderReader::Instance().getPlceHolderObj(placeholer);
  if (interTemp == nullptr) return false;
  const bool ready = interTemp->Inter.Network == 2
                         ? AdmobReady()
                         : max::MaxSdk::IsInterstitialReady(Sdk().ApplovoinInterestitialUnitID);
  if (!ready && LoadNewInter) loadInterestitials();
  return ready;
}

// Callers must have checked AdmobReady, since the held ad is used without a null test. The paid
// mark is cleared before Show so that the new ad's paid event finds it unset.
void InterestitialsManager::ShowAdmob() {
  Sdk().pauseOpenAdsTemporarily();
  paidThisShow_ = false;
  AdmobInterestitialAd->Show();
}

// True means a show was requested from a network, not that the ad appeared; a later display
// failure arrives as an event.
bool InterestitialsManager::ShowInterestitial(std::function<void()> InterestitialAdClosedEvent) {
  Kavaro& k = Sdk();
  FirebaseManager& fm = FirebaseManager::Instance();
  interTemp = PlaceholderReader::Instance().getPlceHolderObj(k.Placeholder_Inter);
  const std::string name = ToString(k.Placeholder_Inter);
  if (interTemp == nullptr) {
    Log("Inter Json Object is Null for Placeholder: " + name + ". Check JSON");
    return false;
  }
  if (!interTemp->Inter.Enabled) {
    Log("Inter are Disabled from Json for Placeholder: " + name);
    return false;
  }
  // With StartFromSession 3, session 2 is refused and session 3 passes.
  if (k.getSessionNumber() < interTemp->Inter.StartFromSession) {
    Log("Inters Cannot be Shown Due to Session Number. " +
        std::to_string(interTemp->Inter.StartFromSession) + "/" +
        std::to_string(k.getSessionNumber()));
    return false;
  }
  // An empty argument leaves an earlier callback in place. Storing comes before the time and
  // readiness checks, so a call refused by those still keeps its callback for the next close.
  if (InterestitialAdClosedEvent) InterAdClosedCallBack = std::move(InterestitialAdClosedEvent);
  if (!k.canShowInterBecauseOfTimeCheck()) {
    Log("Cannot Show Ads because of time.");
    return false;
  }
  // Keeps this value when AdMob is the configured network; it changes below when AdMob was tried
  // as the fail-over for MAX.
  AdStatus status = AdStatus::AdFailedToShowIsNull;
  if (interTemp->Inter.Network == 2) {
    if (AdmobReady()) {
      fm.LogAdShowRequestedData(AdFormats::Interestitial, k.Placeholder_Inter,
                                k.Inter_subPlaceholder, "Admob");
      ShowAdmob();
      return true;
    }
  } else {
    if (max::MaxSdk::IsInterstitialReady(k.ApplovoinInterestitialUnitID)) {
      k.pauseOpenAdsTemporarily();
      fm.LogAdShowRequestedData(AdFormats::Interestitial, k.Placeholder_Inter,
                                k.Inter_subPlaceholder, "Max");
      paidThisShow_ = false;
      max::MaxSdk::ShowInterstitial(k.ApplovoinInterestitialUnitID, name);
      return true;
    }
    Log("Max Inter Ad Failed to Show.");
    fm.logMaxAdData(AdStatus::AdFailedToShowIsNull, AdFormats::Interestitial, k.Placeholder_Inter,
                    k.Inter_subPlaceholder, std::nullopt);
    // A loaded AdMob ad keeps AdmobAdAvailable true, so this reload does not destroy the ad that
    // the fail-over is about to show.
    loadInterestitials();
    if (!k.ShowAdmobOnMaxFailOver) return false;
    Log("Trying to Show Admob on Max FailOver.");
    if (AdmobReady()) {
      ShowAdmob();
      return true;
    }
    status = AdStatus::AdFailedToShow;
  }
  Log("Admob Inter Ad Failed to Show.");
  fm.logAdmobData(status, AdFormats::Interestitial, k.Placeholder_Inter, k.Inter_subPlaceholder,
                  std::nullopt);
  loadInterestitials();
  return false;
}

}  // namespace sdk
