/*
 * Takes app-open ads from network start-up to display and decides when the splash scene gives way
 * to the main menu. Callbacks and timers mostly set flags such as ShowOpenAd or shouldSetMainMenu,
 * and Update acts on them in a fixed order. Max is started first and leads on to AdMob; the
 * network that owns the OpenAds slot then loads the startup ad or starts a short timer to the
 * menu. Events of both networks meet in shared OnOpenAd handlers. Paid events go to attribution
 * and the ledger when those are ready, otherwise into Kavaro's buffer.
 */
#include "sdk/openads/open_ads_manager.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/launch_instance.h"
#include "engine/core/log.h"
#include "platform/appsflyer/appsflyer.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/attribution/kavaro_appsflyer.h"
#include "sdk/config/placeholder_reader.h"
#include "sdk/kavaro/ad_managers.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/revenue/revenue_ledger.h"

namespace sdk {

namespace {

namespace admob = platform::admob;
namespace max = platform::max;

void Log(const std::string& m) {
  Kavaro::log("OpenAdsManager: " + m);
}

// Dereferences the instance without a check, so callers need Kavaro to exist; Update tests for
// that before its first use.
Kavaro& Sdk() {
  return *Kavaro::Instance();
}

// Points into the reader's own placeholder, or is null when no OpenAds placeholder is configured,
// so callers must test it.
const AdType* OpenAdSlot() {
  const Placeholder* p =
      PlaceholderReader::Instance().getPlceHolderObj(std::string_view("OpenAds"));
  return p == nullptr ? nullptr : &p->OpenAd;
}

// Network 1 is Max. A missing slot gives false, which sends the app-open logic down the AdMob
// path.
bool OpenAdOnMax() {
  const AdType* s = OpenAdSlot();
  return s != nullptr && s->Network == 1;
}

// 1 is Max and 2 is AdMob; a missing placeholder gives 0, which matches neither banner branch.
int BannerNetwork() {
  const Placeholder* p =
      PlaceholderReader::Instance().getPlceHolderObj(std::string_view("BannerAds"));
  return p == nullptr ? 0 : p->SimpleBanner.Network;
}

bool Poor() {
  return FirebaseManager::Instance().isQualityPoor();
}

}  // namespace

engine::Handle<OpenAdsManager>& OpenAdsManager::Instance() {
  return engine::LaunchInstanceOrFind<OpenAdsManager>();
}

// The first manager to wake keeps the instance; a later duplicate destroys its own game object and
// leaves the instance alone.
void OpenAdsManager::Awake() {
  auto& instance = Instance();
  if (instance && instance.Get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
}

bool OpenAdsManager::OnSplash() const {
  const Kavaro& k = *Kavaro::Instance();
  return k.currentActiveSceneName == k.SplashSceneName;
}

void OpenAdsManager::ShowBackdrop() {
  if (auto* bg = Sdk().OpenAdBG.Get()) bg->SetActive(true);
}

void OpenAdsManager::HideBackdrop() {
  if (auto* bg = Sdk().OpenAdBG.Get()) bg->SetActive(false);
}

// Works with no timer running too, so the paths that end the splash can call it freely. Clearing
// the handle is what lets failSafePending see that the wait is over.
void OpenAdsManager::StopMaxWait() {
  if (maxWaitTimer_) StopCoroutine(maxWaitTimer_);
  maxWaitTimer_ = {};
}

// True while something can still lead from the splash to the menu: a menu switch not yet carried
// out, start-up logic not yet run, or the maximum wait still running.
bool OpenAdsManager::failSafePending() {
  if (shouldSetMainMenu && !mainMenuSet) return true;
  return StartOpenAdLogic || (maxWaitTimer_ && engine().routines().IsRunning(maxWaitTimer_));
}

// Only asks for the switch; Update changes the scene on its next pass through that step. If two
// reasons arrive before then, the later one is reported.
void OpenAdsManager::EndSplash(const std::string& reason) {
  menuCallingPlace = reason;
  shouldSetMainMenu = true;
}

void OpenAdsManager::Update() {
  if (!Kavaro::Instance()) return;
  Kavaro& k = Sdk();
  // Worked out before the steps below clear the flags it reads, and the session rule is asked only
  // while start-up or a menu switch is pending. Refused consent makes it false.
  const bool launchTest = [&] {
    return (StartOpenAdLogic || (shouldSetMainMenu && !mainMenuSet)) && !k.consentRefusesAds
               ? FirebaseManager::Instance().shouldShowOpenAdsOnStartUpBasedOnSessionNumber()
               : false;
  }();
  // Clearing AdmobSDKInitted lets InitAdmobSDK run again. Setting TimerOverForOpenAdToShow makes
  // showOpenAds drop the next ad it is asked to show, so this manual start doesn't put one on
  // screen.
  if (InitSDKManually) {
    InitSDKManually = false;
    AdmobSDKInitted = false;
    InitMaxSDK();
    TimerOverForOpenAdToShow = true;
    return;
  }
  // The networks are started even with no internet or when no startup ad is due. In those cases
  // shouldSetMainMenu is already set, so the next step opens the menu in this same pass and stops
  // the timer just started.
  if (StartOpenAdLogic) {
    StartOpenAdLogic = false;
    Log("StartOpenAdLogic Started.");
    if (!k.checkForInternetOnly()) {
      Log("Fail Safe for OpenAds No Internet.");
      EndSplash("FailSafeOpenAds");
    }
    InitMaxSDK();
    if (!launchTest) shouldSetMainMenu = true;
    StopMaxWait();
    maxWaitTimer_ = StartCoroutine(MaxWaitTimer());
  }
  // mainMenuSet lets the switch happen once; later EndSplash calls leave the flag set without
  // effect. The wait timer is stopped first so that it can't ask for the menu again.
  if (shouldSetMainMenu && !mainMenuSet) {
    shouldSetMainMenu = false;
    StopMaxWait();
    k.setMainmenuScene(menuCallingPlace);
    mainMenuSet = true;
    // May run as well as the load after SDK start-up; the AdLoadCallSent flags keep interstitial
    // and rewarded loads from being sent twice.
    if (launchTest) loadIntersAndRVs();
  }
  if (ShowOpenAd) {
    ShowOpenAd = false;
    showOpenAds();
  }
  if (loadOpenAdsForPreloading) {
    loadOpenAdsForPreloading = false;
    LoadOpenAds(false);
  }
  // Brings back a banner that ReshowMarkedBanners flagged, with the placement and position values
  // held in Kavaro.
  if (showBanner) {
    showBanner = false;
    k.ShowBanner(k.Placeholder_Banner, k.banner_subPlaceholder, k.DefaultAdmobBannerSize,
                 k.DefaultAdmobBannerPosition, k.DefaultMaxBannerPosition, k.mBannerExpandable);
  }
  if (showBigBanner) {
    showBigBanner = false;
    k.showBigBanner(k.Placeholder_BigBanner, k.Bigbanner_subPlaceholder, k.DefaultAdmobMRECPosition,
                    k.DefaultMaxMRECPosition);
  }
}

// The upper limit on the splash. If the splash is still up when the time ends, the menu is asked
// for and TimerOverForOpenAdToShow is set, so a startup ad that loads late isn't shown over the
// menu.
engine::Routine OpenAdsManager::MaxWaitTimer() {
  const double seconds = Sdk().maxWaitToShowOpenAd;
  co_await engine::WaitForSecondsRealtime(seconds);
  // Cleared before anything else, so a later StopMaxWait doesn't try to stop this finished
  // routine.
  maxWaitTimer_ = {};
  if (OnSplash()) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    Log(std::string("Scene Switched after Waiting for Ad. ") + text + "S");
    EndSplash("MaxWaitToSwitchScenes");
    TimerOverForOpenAdToShow = true;
    SendStartTime();
  }
}

// Used when the session number rules out a startup ad. The non-empty handle keeps the SDK-ready
// handlers from starting a second timer.
engine::Routine OpenAdsManager::ShortMenuTimer() {
  co_await engine::WaitForSecondsRealtime(0.3);
  EndSplash("DelayedLoadMenu");
  shortMenuTimer_ = {};
}

// Reached from several ends of start-up; logOnce lets only the first one report. The cast drops
// the fraction, so 4.9 seconds is sent as 4.
void OpenAdsManager::SendStartTime() {
  if (logOnce) return;
  logOnce = true;
  const int seconds = static_cast<int>(Sdk().UtcNowSeconds() - Sdk().SDKStartTime);
  Sdk().logEventWithIntValueParameter("SDKStartTime", "Seconds", seconds);
  Log("SDK Start Time is " + std::to_string(seconds));
}

// Entry point for both networks. With Max disabled or already running it goes straight to AdMob;
// otherwise AdMob waits until OnMaxInitialized. Refused consent ends it before either network is
// started.
void OpenAdsManager::InitMaxSDK() {
  Kavaro& k = Sdk();
  PlaceholderReader& reader = PlaceholderReader::Instance();
  const Placeholder* rvInters = reader.getPlceHolderObj(std::string_view("RVInters"));
  if (rvInters != nullptr && rvInters->RVInter.Enabled && rvInters->RVInter.Network == 2) {
    k.enabelRVInterAds();
  }
  if (k.consentRefusesAds) {
    // The consent platform's answer reaches the network, and no ad is requested: no network
    // is started in this launch.
    if (reader.isMaxEnabled) max::MaxSdk::SetHasUserConsent(false);
    Log("Consent does not allow ads to be requested: no ad network is started.");
    return;
  }
  if (!reader.isMaxEnabled || MaxSDKInitted) {
    if (reader.isAdmobEnabled) InitAdmobSDK();
    Log("There is No Ad Enabled for Max therefore not initializing Max SDK.");
    return;
  }
  // Registered before InitializeSdk so that the ready event can't be missed.
  max::MaxSdkCallbacks::OnSdkInitializedEvent(platform::Callback<max::SdkConfiguration>(
      *this, [this](const max::SdkConfiguration&) { OnMaxInitialized(); }));
  // Reached only when the consent platform allowed ad requests (or never answered).
  max::MaxSdk::SetHasUserConsent(true);
  // The user id is optional: if reading or setting it throws, Max is still initialized.
  try {
    max::MaxSdk::SetUserId(platform::AppsFlyer::getAppsFlyerId());
  } catch (const std::exception& e) {
    Log(std::string("Exception while setting MAX User ID ") + e.what());
  }
  max::MaxSdk::InitializeSdk();
}

void OpenAdsManager::OnMaxInitialized() {
  // InitMaxSDK can register the ready callback more than once before Max is up, so a repeated
  // event is ignored.
  if (MaxSDKInitted) return;
  RegisterMaxAppOpenCallbacks();
  if (Sdk().isTestModeEnabled) {
    max::MaxSdk::ShowMediationDebugger();
  } else {
    max::MaxSdk::SetCreativeDebuggerEnabled(false);
  }
  // Must be set before loadIntersAndRVs, which skips the Max loads while it is false.
  MaxSDKInitted = true;
  // Only the network that owns the OpenAds slot handles the startup ad; OnAdmobInitialized has the
  // opposite test, so the two don't both load one.
  if (OpenAdOnMax()) {
    if (!FirebaseManager::Instance().shouldShowOpenAdsOnStartUpBasedOnSessionNumber()) {
      SendStartTime();
      if (!mainMenuSet && !shortMenuTimer_) shortMenuTimer_ = StartCoroutine(ShortMenuTimer());
    } else {
      LoadOpenAds(true);
    }
  }
  // With AdMob enabled the other ad loads wait for OnAdmobInitialized, which then covers both
  // networks; without it they start here.
  if (PlaceholderReader::Instance().isAdmobEnabled) {
    InitAdmobSDK();
  } else {
    loadIntersAndRVs();
  }
  Log("Max SDK Initted.");
}

void OpenAdsManager::InitAdmobSDK() {
  if (AdmobSDKInitted) {
    Log(std::string("There is No Ad Enabled for Admob therefore not initializing Admob SDK.") +
        (PlaceholderReader::Instance().isAdmobEnabled ? "True" : "False") + " " +
        (AdmobSDKInitted ? "True" : "False"));
    return;
  }
  admob::MobileAds::RaiseAdEventsOnUnityMainThread(true);
  admob::MobileAds::Initialize(platform::Callback<admob::InitializationStatus>(
      *this, [this](const admob::InitializationStatus&) { OnAdmobInitialized(); }));
}

// Also takes the startup ad when no OpenAds slot is configured, since OpenAdOnMax is then false.
// The flag is set first because loadIntersAndRVs tests it.
void OpenAdsManager::OnAdmobInitialized() {
  AdmobSDKInitted = true;
  if (!OpenAdOnMax()) {
    if (!FirebaseManager::Instance().shouldShowOpenAdsOnStartUpBasedOnSessionNumber()) {
      SendStartTime();
      if (!mainMenuSet && !shortMenuTimer_) shortMenuTimer_ = StartCoroutine(ShortMenuTimer());
    } else {
      LoadOpenAds(true);
    }
  }
  loadIntersAndRVs();
}

// Can be called repeatedly as networks come up: each network's interstitial and rewarded loads
// need its SDK ready and go out once, guarded by its AdLoadCallSent flag. A network that isn't
// ready is left for a later call.
void OpenAdsManager::loadIntersAndRVs() {
  if (Sdk().RefusedByConsent("interstitial, rewarded or banner load")) return;
  PlaceholderReader& reader = PlaceholderReader::Instance();
  const AdManagers& managers = AdManagers::Current();
  if (MaxSDKInitted && !AdLoadCallSentForMax) {
    if (reader.areInterMax) {
      Log("Call sent to load Max Inter");
      if (auto* m = managers.Interstitials()) m->loadInterestitials();
    }
    if (reader.areRewardedMax) {
      Log("Call sent to load Max RV");
      if (auto* m = managers.Rewarded()) m->loadRewardedVideoAds();
    }
    AdLoadCallSentForMax = true;
    if (BannerNetwork() == 1) {
      Sdk().handleBannersAfterAdSDKsInit();
    } else {
      Log("Cannot Show Max Banner Ads on SDK Init Because SimpleBanner.Network is " +
          std::to_string(BannerNetwork()));
    }
  }
  if (AdmobSDKInitted && !AdLoadCallSentForAdmob) {
    if (reader.areInterAdmob) {
      Log("Call sent to load Admob Inter");
      if (auto* m = managers.Interstitials()) m->loadInterestitials();
    }
    if (reader.areRewardedAdmob) {
      Log("Call sent to load Admob RV");
      if (auto* m = managers.Rewarded()) m->loadRewardedVideoAds();
    }
    const Placeholder* rvInters = reader.getPlceHolderObj(std::string_view("RVInters"));
    if (rvInters != nullptr && rvInters->RVInter.Enabled && rvInters->RVInter.Network == 2) {
      Log("Call sent to load Admob RV Inter");
      if (auto* m = managers.RewardedInterstitial()) m->loadAdmobRVInter();
    }
    AdLoadCallSentForAdmob = true;
  }
  if (BannerNetwork() == 2) {
    Sdk().handleBannersAfterAdSDKsInit();
  } else {
    Log("Cannot Show Admob Banner Ads on SDK Init Because SimpleBanner.Network is " +
        std::to_string(BannerNetwork()));
  }
}

// The argument is kept in isStartOpenAd because the load finishes later and OnOpenAdLoaded needs
// to know. When a startup load is refused for quality or consent, the splash is ended here, as no
// ad event will come to do it.
void OpenAdsManager::LoadOpenAds(bool isStartUpOpenAd) {
  isStartOpenAd = isStartUpOpenAd;
  Kavaro& k = Sdk();
  if (Poor()) {
    if (isStartUpOpenAd) {
      StopMaxWait();
      EndSplash("QualityPoor");
    }
    return;
  }
  if (k.RefusedByConsent("app-open ad")) {
    HideBackdrop();
    if (isStartUpOpenAd) {
      StopMaxWait();
      EndSplash("ConsentRefusesAds");
    }
    return;
  }
  // Returns at once; the result arrives through the callbacks set in RegisterMaxAppOpenCallbacks.
  // AdMob instead gets its answer in the lambda below.
  if (OpenAdOnMax()) {
    Log("Max OpenAd Logic Started.");
    max::MaxSdk::LoadAppOpenAd(k.ApplovinOpenAdID);
    return;
  }
  admob::AppOpenAd::Load(
      k.AdmobOpenAdID, admob::AdRequest{},
      admob::AppOpenAd::LoadCallback(*this, [this](std::shared_ptr<admob::AppOpenAd> ad,
                                                   const std::optional<admob::LoadAdError>& error) {
        if (error || !ad) {
          OnOpenAdLoadFailed(error ? error->GetMessage() : "no ad", true);
          return;
        }
        // Stored before RegisterAdmobEvents, which dereferences appOpenAd_.
        appOpenAd_ = std::move(ad);
        engine::Debug::Log("Admob App open ad loaded with response : " +
                           appOpenAd_->GetResponseInfo());
        RegisterAdmobEvents();
        OnOpenAdLoaded();
      }));
  Log("Loading Admob OpenAds!");
}

// A startup ad is shown as soon as it loads, and so is a resume ad when preloading is off. With
// preloading on, other loads are kept for the next resume. A success also gives Preload its full
// set of attempts back.
void OpenAdsManager::OnOpenAdLoaded() {
  if (isStartOpenAd) {
    ShowOpenAd = true;
    isStartOpenAd = false;
  } else if (!preLoadOpenAd) {
    ShowOpenAd = true;
  }
  OpenAdFailedCounter = 0;
}

// Counted calls allow three attempts between successful loads: the counter goes 0, 1, 2, 3 and the
// next call is turned away, which stops endless retries on a dead connection. Uncounted calls skip
// the limit. The load itself is left to Update.
void OpenAdsManager::Preload(bool counted) {
  if (!preLoadOpenAd) return;
  if (counted) {
    if (OpenAdFailedCounter > 2) return;
    ++OpenAdFailedCounter;
  }
  loadOpenAdsForPreloading = true;
  Log("OpenAd Pre Loading is Enabled, Loading OpenAd");
}

// The splash must not wait for an ad that won't come, so a failure there asks for the menu. Only
// Max retries from here; for AdMob the next load comes from elsewhere, such as showOpenAds finding
// no ad ready.
void OpenAdsManager::OnOpenAdLoadFailed(const std::string& message, bool admob) {
  Log("Failed to load the open ad. (reason: {0}) " + message);
  HideBackdrop();
  if (OnSplash()) {
    EndSplash(admob ? "openAdLoadCallbackFailed" : "onOpenAdFailed");
    StopMaxWait();
  }
  if (!admob) Preload(true);
}

// The OpenAdCheck marks remember which banners this ad pushed aside, so ReshowMarkedBanners brings
// back those and not ones that were already hidden.
void OpenAdsManager::HideBannersForAd() {
  Kavaro& k = Sdk();
  if (k.bannerBeingShown) {
    k.OpenAdCheck_BannerBeingShown = true;
    k.hideBanner();
  }
  if (k.BigbannerBeingShown) {
    k.OpenAdCheck_BigBannerBeingShown = true;
    k.hideBigBanner();
  }
}

// Each mark is cleared as it becomes a show flag, so one hidden banner is shown again once, by
// Update.
void OpenAdsManager::ReshowMarkedBanners() {
  Kavaro& k = Sdk();
  if (k.OpenAdCheck_BannerBeingShown) {
    k.OpenAdCheck_BannerBeingShown = false;
    showBanner = true;
  }
  if (k.OpenAdCheck_BigBannerBeingShown) {
    k.OpenAdCheck_BigBannerBeingShown = false;
    showBigBanner = true;
  }
}

void OpenAdsManager::showOpenAds() {
  Kavaro& k = Sdk();
  SendStartTime();
  // The flag is used up here: it blocks a single show, and a later resume ad is free to appear.
  if (TimerOverForOpenAdToShow) {
    Log("Timer Over For OpenAd To Show");
    TimerOverForOpenAdToShow = false;
    return;
  }
  if (Poor()) return;
  FirebaseManager& fm = FirebaseManager::Instance();
  // Sends the show request straight away when attribution is ready; otherwise it is buffered with
  // the same fields for pushBufferData to send.
  auto showRequested = [&](const char* network) {
    if (k.AttributionReady()) {
      fm.LogAdShowRequestedData(AdFormats::OpenAd, k.Placeholder_OpenAd, "OpenAds", network);
    } else {
      AdData d;
      d.adStatus = AdStatus::ShowAdRequested;
      d.AdFormat = AdFormats::OpenAd;
      d.PlaceholderName = k.Placeholder_OpenAd;
      d.SubPlaceholder = "OpenAds";
      d.network = network;
      k.setBufferDataObjs(std::move(d));
    }
  };
  if (OpenAdOnMax()) {
    // The ad asked for may be missing or no longer ready. The backdrop is taken down, the splash
    // ended if still up, and with preloading on a new ad is loaded for the next time.
    if (!max::MaxSdk::IsAppOpenAdReady(k.ApplovinOpenAdID)) {
      Log("Cannot Show OpenAd, Either its Null of Its Not Loaded.");
      HideBackdrop();
      if (OnSplash()) {
        EndSplash("ShowOpenAd-MaxNotReady");
        StopMaxWait();
      }
      if (preLoadOpenAd) LoadOpenAds(false);
      return;
    }
    Log("Open Ad Show call Started.");
    if (isShowingOpenAd) {
      Log("Open Ad Not Available, Already Showing. Returning.");
      return;
    }
    fm.logMaxAdData(AdStatus::AdRequest, AdFormats::OpenAd, k.Placeholder_OpenAd, "OpenAd",
                    std::nullopt);
    HideBannersForAd();
    max::MaxSdk::ShowAppOpenAd(k.ApplovinOpenAdID);
    ShowBackdrop();
    showRequested("Max");
    return;
  }
  fm.logAdmobData(AdStatus::AdRequest, AdFormats::OpenAd, k.Placeholder_OpenAd, "OpenAd",
                  std::nullopt);
  if (!appOpenAd_ || !appOpenAd_->CanShowAd()) {
    HideBackdrop();
    Log("App open ad is not ready yet.");
    if (preLoadOpenAd) LoadOpenAds(false);
    return;
  }
  ShowBackdrop();
  HideBannersForAd();
  appOpenAd_->Show();
  showRequested("Admob");
}

// Max events are shared by its app-open ads, so one registration serves the launch. AdMob handlers
// belong to a single ad object and are set again for each loaded ad.
void OpenAdsManager::RegisterMaxAppOpenCallbacks() {
  if (maxCallbacksRegistered_) return;
  maxCallbacksRegistered_ = true;
  using Info = max::AdInfo;
  using Error = max::ErrorInfo;
  namespace cb = max;
  cb::MaxSdkCallbacks::AppOpen::OnAdLoadedEvent(platform::Callback<std::string, Info>(
      *this, [this](const std::string&, const Info&) { OnOpenAdLoaded(); }));
  cb::MaxSdkCallbacks::AppOpen::OnAdLoadFailedEvent(platform::Callback<std::string, Error>(
      *this, [this](const std::string&, const Error& e) { OnOpenAdLoadFailed(e.Message, false); }));
  cb::MaxSdkCallbacks::AppOpen::OnAdDisplayedEvent(
      platform::Callback<std::string, Info>(*this, [this](const std::string&, const Info& info) {
        // On the splash the backdrop stays up behind the ad, and OnOpenAdClosed takes it down.
        if (!OnSplash()) HideBackdrop();
        isShowingOpenAd = true;
        ++appOpenAdsShown;
        Log("Displayed app open ad with network: " + info.NetworkName);
      }));
  cb::MaxSdkCallbacks::AppOpen::OnAdDisplayFailedEvent(platform::Callback<std::string, Error, Info>(
      *this, [this](const std::string&, const Error& e, const Info&) {
        OnOpenAdFailedToShow(e.Message, false);
      }));
  cb::MaxSdkCallbacks::AppOpen::OnAdHiddenEvent(platform::Callback<std::string, Info>(
      *this, [this](const std::string&, const Info&) { OnOpenAdClosed(false); }));
  cb::MaxSdkCallbacks::AppOpen::OnAdClickedEvent(
      platform::Callback<std::string, Info>(*this, [](const std::string&, const Info& info) {
        Kavaro& k = Sdk();
        FirebaseManager::Instance().logMaxAdData(AdStatus::AdClick, AdFormats::OpenAd,
                                                 k.Placeholder_OpenAd, "OpenAd", info);
      }));
  cb::MaxSdkCallbacks::AppOpen::OnAdRevenuePaidEvent(platform::Callback<std::string, Info>(
      *this, [this](const std::string&, const Info& info) { MaxPaid(info); }));
}

// Needs appOpenAd_ to be set. The handlers go on this one ad object and feed the same closed and
// failed-to-show methods as Max.
void OpenAdsManager::RegisterAdmobEvents() {
  admob::AppOpenAd& ad = *appOpenAd_;
  ad.OnAdPaid =
      platform::Callback<admob::AdValue>(*this, [this](const admob::AdValue& v) { AdmobPaid(v); });
  ad.OnAdImpressionRecorded = platform::Callback<>(
      *this, [] { engine::Debug::Log("App open ad recorded an impression."); });
  ad.OnAdClicked = platform::Callback<>(*this, [] {
    engine::Debug::Log("App open ad was clicked.");
    Kavaro& k = Sdk();
    FirebaseManager::Instance().logAdmobData(AdStatus::AdClick, AdFormats::OpenAd,
                                             k.Placeholder_OpenAd, "OpenAd", std::nullopt);
  });
  ad.OnAdFullScreenContentOpened = platform::Callback<>(*this, [this] {
    isShowingOpenAd = true;
    ++appOpenAdsShown;
    Log("Displayed app open ad with Network AB");
  });
  ad.OnAdFullScreenContentClosed = platform::Callback<>(*this, [this] { OnOpenAdClosed(true); });
  ad.OnAdFullScreenContentFailed = platform::Callback<admob::AdError>(
      *this, [this](const admob::AdError& e) { OnOpenAdFailedToShow(e.GetMessage(), true); });
}

// isShowingOpenAd is cleared because showOpenAds refuses to show a Max ad while it is set. As with
// a failed load, the splash is ended so the player isn't left waiting.
void OpenAdsManager::OnOpenAdFailedToShow(const std::string& message, bool admob) {
  Log("Failed to present the ad (reason: {0}) " + message);
  isShowingOpenAd = false;
  if (!admob) ReshowMarkedBanners();
  if (OnSplash()) {
    EndSplash(admob ? "OnAdFullScreenContentFailed" : "HandleAdFailedToPresentFullScreenContent");
    StopMaxWait();
  }
  HideBackdrop();
  if (admob) Preload(true);
}

void OpenAdsManager::OnOpenAdClosed(bool admob) {
  Kavaro& k = Sdk();
  Log("Closed app open ad");
  HideBackdrop();
  isShowingOpenAd = false;
  ReshowMarkedBanners();
  if (OnSplash()) {
    StopMaxWait();
    EndSplash(admob ? "OnAdFullScreenContentClosed" : "HandleAdDidDismissFullScreenContent");
    // Backdates the last ad by adTimerInter, so the startup ad doesn't begin a new interval. With
    // adTimerInter 40 and a close at 1000, the stored time is 960.
    k.lastAdShownTime = k.UtcNowSeconds() - static_cast<double>(k.adTimerInter);
  } else {
    k.lastAdShownTime = k.UtcNowSeconds();
    if (!admob) Log("Setting LAST at HandleAdDidDismissFullScreenContent else ");
  }
  // An AdMob app-open ad can be shown once, so the used object is released before the next one is
  // preloaded.
  if (admob) {
    appOpenAd_.reset();
    Preload(false);
  } else {
    Preload(true);
  }
}

// The impression is logged in both cases. Before attribution is ready, the revenue is buffered
// with MaxAdData set, which is what makes pushBufferData choose its Max branch.
void OpenAdsManager::MaxPaid(const max::AdInfo& info) {
  Kavaro& k = Sdk();
  FirebaseManager& fm = FirebaseManager::Instance();
  fm.logMaxImpression(info);
  if (k.AttributionReady()) {
    const PaidImpression paid =
        PaidImpression::FromMax(AdFormats::OpenAd, k.Placeholder_OpenAd, "OpenAd", info);
    if (auto* af = Kavaro_AppsFlyer::Instance().Get()) af->trackRevenue(paid, AdFormats::OpenAd);
    RevenueLedger::Current().Paid(paid);
  } else {
    AdData d;
    d.adStatus = AdStatus::AdPaid;
    d.AdFormat = AdFormats::OpenAd;
    d.PlaceholderName = k.Placeholder_OpenAd;
    d.SubPlaceholder = "OpenAd";
    d.MaxAdData = info;
    k.setBufferDataObjs(std::move(d));
  }
}

// Same routing as MaxPaid, but a buffered entry carries AdmobData alone, so pushBufferData takes
// the AdMob branch.
void OpenAdsManager::AdmobPaid(const admob::AdValue& value) {
  Kavaro& k = Sdk();
  if (k.AttributionReady()) {
    const PaidImpression paid =
        PaidImpression::FromAdmob(AdFormats::OpenAd, k.Placeholder_OpenAd, "OpenAd", value);
    if (auto* af = Kavaro_AppsFlyer::Instance().Get()) af->trackRevenue(paid, AdFormats::OpenAd);
    RevenueLedger::Current().Paid(paid);
  } else {
    AdData d;
    d.adStatus = AdStatus::AdPaid;
    d.AdFormat = AdFormats::OpenAd;
    d.PlaceholderName = k.Placeholder_OpenAd;
    d.SubPlaceholder = "OpenAd";
    d.AdmobData = value;
    k.setBufferDataObjs(std::move(d));
  }
}

// More than 30 seconds must have passed since the last ad, so exactly 30 is still refused. The
// session number may equal the slot's limit: session 3 passes a limit of 3. A missing slot
// refuses.
bool OpenAdsManager::shouldShowOpenAdOnAppStateChanged() {
  const Kavaro& k = *Kavaro::Instance();
  const double since = k.UtcNowSeconds() - k.lastAdShownTime;
  char text[48];
  std::snprintf(text, sizeof text, "%g", since);
  Log(std::string("Pause OpenAds Value is:") + (k.pauseOpenAds ? "True" : "False") +
      " & LastAdShow Time: " + text);
  const AdType* slot = OpenAdSlot();
  return since > 30.0 && !k.pauseOpenAds && slot != nullptr &&
         k.SDKsessionNumber >= slot->ResumeOpenAdSessionNumber;
}

void OpenAdsManager::checkForOpenAdsOnStateChanged(bool focus) {
  if (Poor()) return;
  Kavaro& k = Sdk();
  // The three answers are taken up front so that the refusal log below can show each of them.
  const bool resumeSwitch = k.getShowMultipleOpenAds();
  const bool resumeTest = shouldShowOpenAdOnAppStateChanged();
  const bool noAdOnScreen = !k.AdShowingAtTheMoment;
  if (focus && resumeSwitch && resumeTest && noAdOnScreen) {
    k.Placeholder_OpenAd = Placeholders::Revive;
    ShowBackdrop();
    // Clears a leftover from start-up; otherwise showOpenAds would drop this ad.
    TimerOverForOpenAdToShow = false;
    // With preloading the ad should already be there, so Update is asked to show it. Without it a
    // load starts now and OnOpenAdLoaded asks for the show.
    if (preLoadOpenAd) {
      ShowOpenAd = true;
    } else {
      LoadOpenAds(false);
    }
    Log(std::string("Showing OpenAd on State Changed with Preload Value ") +
        (preLoadOpenAd ? "True" : "False"));
    return;
  }
  Log(std::string("Cannot Show Open Ads on State Changed.") + (resumeSwitch ? "True" : "False") +
      " : " + (resumeTest ? "True" : "False") + " : " + (noAdOnScreen ? "True" : "False"));
  HideBackdrop();
}

// Each call restarts the one-second wait, so calls in quick succession lead to one check: a second
// call after 0.4 seconds moves it to 1.4 seconds after the first.
void OpenAdsManager::ResumeAfterDelay() {
  if (resumeTimer_) StopCoroutine(resumeTimer_);
  resumeTimer_ = StartCoroutine(ResumeRoutine());
}

engine::Routine OpenAdsManager::ResumeRoutine() {
  co_await engine::WaitForSecondsRealtime(1.0);
  resumeTimer_ = {};
  // Read after the wait, so a pause set during that second, for example by the in-app update,
  // still holds the ad back.
  if (Sdk().AdsSDKInitialized && !Sdk().pauseOpenAds) checkForOpenAdsOnStateChanged(true);
}

}  // namespace sdk
