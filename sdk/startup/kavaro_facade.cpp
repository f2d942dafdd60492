// The ad facade: every ad request's gates, the toasts, the no-internet check, the app-open pause
// window, the ad break, the rate-us hand-off, and the focus handler of the resume path.
#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/device/device_info.h"
#include "engine/prefs/preferences_store.h"
#include "platform/android/android.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/config/placeholder_reader.h"
#include "sdk/kavaro/ad_managers.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/kavaro/service_settings.h"
#include "sdk/openads/open_ads_manager.h"

namespace sdk {

namespace {

// The remote apply in FirebaseManager writes the same key, so the two spellings have to stay
// equal.
constexpr const char* kNoInternetKey = "EnableNoInternetCheck";
constexpr const char* kReviewedKey = "userhasreviewed";
constexpr const char* kRvNotAvailableLower =
    "Rewarded Videos are Not Available. Check your internet connection.";
constexpr const char* kRvNotAvailableUpper =
    "Rewarded Videos are Not Available. Check your Internet Connection.";

const char* Bool(bool b) {
  return b ? "True" : "False";
}

std::string Number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

// True means refused. It logs as a side effect, which is why callers test it after QualityPoor: a
// device stopped for quality does not get the consent message as well.
bool Kavaro::RefusedByConsent(const std::string& what) {
  if (!consentRefusesAds) return false;
  log("Consent does not allow ads to be requested: no " + what + ".");
  return true;
}

bool Kavaro::QualityPoor() {
  return FirebaseManager::Instance().isQualityPoor();
}

// Quits the whole application, not just the request at hand. Callers still return afterwards, so
// that nothing more of the request runs.
void Kavaro::NotInitialisedStop() {
  log("!!!!SDK is not Initialized. Make sure you have called init funtion.!!!");
  engine().Quit();
}

// Reads the device's reachability state; no request is sent to find out whether a server answers.
bool Kavaro::checkForInternetOnly() {
  return engine().State<engine::DeviceInfo>().internetReachability !=
         engine::NetworkReachability::NotReachable;
}

// True means that the caller may go on, not that there is a connection: offline with the dialog
// switched off also gives true. False is returned only when the dialog road was taken.
bool Kavaro::checkForNoInternetDialog() {
  if (checkForInternetOnly()) {
    log("Network Aavailable.");
    return true;
  }
  // The flag limits the analytics event to the first offline check; later checks still reach the
  // dialog.
  if (logNoInternetOnceOnly) {
    logNoInternetOnceOnly = false;
    logEvent("NoInternetConnection");
  }
  if (getEnableNoInternetCheck()) {
    log("Showing Internet Dialog.");
    if (auto* dialog = NoInternetDialog.Get()) dialog->SetActive(true);
    // Slows the game to a tenth of its speed behind the dialog. disableNoInternetDialog sets it
    // back.
    engine().SetTimeScale(0.1f);
    return false;
  }
  log("No Internet Dialog is switched off.");
  return true;
}

// Undoes checkForNoInternetDialog by setting the time scale to 1 and hiding the dialog, then asks
// for Firebase to be initialised again. The connection itself is not tested here.
void Kavaro::disableNoInternetDialog() {
  engine().SetTimeScale(1.0f);
  if (auto* dialog = NoInternetDialog.Get()) dialog->SetActive(false);
  FirebaseManager::Instance().InitializeFirebase(true);
}

bool Kavaro::getEnableNoInternetCheck() {
  try {
    // A key that was never written reads as 0, so the check is off until a configuration or the
    // game turns it on.
    return engine().prefs().GetInt(kNoInternetKey, 0) == 1;
  } catch (const std::exception& e) {
    log(std::string("Issue with Getting Internet Check. ") + e.what());
    return false;
  }
}

void Kavaro::setEnableNoInternetCheck(bool flag) {
  log(std::string("Setting Internet Check to ") + Bool(flag));
  try {
    engine().prefs().SetInt(kNoInternetKey, flag ? 1 : 0);
  } catch (const std::exception& e) {
    log(std::string("Issue with Getting Internet Check. ") + e.what());
  }
}

void Kavaro::_ShowAndroidToastMessage(const std::string& message) {
  try {
    platform::android::AndroidJavaClass player(platform::android::kUnityPlayerClass);
    platform::android::AndroidJavaObject activity = player.GetStatic("currentActivity");
    if (activity.IsNull()) return;
    // Android wants toasts made on the UI thread. The message and the activity are captured by
    // value because the lambda may run after this method has returned.
    activity.Call("runOnUiThread", [message, activity] {
      platform::android::AndroidJavaClass toastClass(platform::android::kToastClass);
      toastClass.CallStatic("makeText", activity, message, 0).Call("show");
    });
  } catch (const platform::android::AndroidJavaException& e) {
    // Off Android there is no toast: the message goes to the SDK log instead.
    log("Toast: " + message + " (" + e.what() + ")");
  }
}

// Passes a row of gates (connection, quality, consent, placement document, session number) before
// it picks a network. Offline it just logs and returns, without the no-internet dialog that
// full-screen ads bring up.
void Kavaro::ShowBanner(Placeholders placement, const std::string& subPlacement, int admobSize,
                        int admobPosition, int maxPosition, bool expandable) {
  try {
    if (!checkForInternetOnly()) {
      log("No Internet to Show Banner Ads");
      return;
    }
    if (QualityPoor() || RefusedByConsent("banner")) return;
    // Remembered before the document is consulted, so handleBannersAfterAdSDKsInit can repeat this
    // request even if it is turned down further below.
    Placeholder_Banner = placement;
    banner_subPlaceholder = subPlacement;
    mBannerExpandable = expandable;
    const Placeholder* banners =
        PlaceholderReader::Instance().getPlceHolderObj(std::string_view("BannerAds"));
    if (banners == nullptr) {
      log("Banners Json Object is Null. Check JSON");
      return;
    }
    if (!banners->SimpleBanner.Enabled) {
      log("Banners are Disabled from Json");
      return;
    }
    // The start session itself is allowed: with StartFromSession 3, sessions 1 and 2 are refused
    // and session 3 passes.
    if (SDKsessionNumber < banners->SimpleBanner.StartFromSession) {
      log("Banners Cannot be Shown Due to Session Number." +
          std::to_string(banners->SimpleBanner.StartFromSession) + "/" +
          std::to_string(SDKsessionNumber));
      return;
    }
    const AdManagers& managers = AdManagers::Current();
    BannerManager* admob = managers.AdmobBanners();
    // The AdMob manager learns the size and position even when Max is going to serve this banner.
    if (admob != nullptr) admob->setAdmobSizeAndPositionForBanners(admobSize, admobPosition);
    // Network 2 selects AdMob; any other value selects Max.
    const bool viaAdmob = banners->SimpleBanner.Network == 2;
    BannerManager* manager = viaAdmob ? admob : managers.MaxBanners();
    if (manager == nullptr) {
      log(std::string(viaAdmob ? "Admob" : "Max") + " Banner Manager is Null.");
    } else if (viaAdmob) {
      manager->ShowBanner(admobSize, admobPosition, expandable, banners->SimpleBanner.Adaptive);
    } else {
      // Max is given its own position and no size or expandable request, whatever the caller
      // passed for AdMob.
      manager->ShowBanner(0, maxPosition, false, banners->SimpleBanner.Adaptive);
    }
    const std::string network = viaAdmob ? "Admob" : "Max";
    // Until attribution is ready the request event is kept in the buffer, with the same four
    // values, and pushBufferData sends it later.
    if (AttributionReady()) {
      FirebaseManager::Instance().LogAdShowRequestedData(AdFormats::Banner, placement, subPlacement,
                                                         network);
    } else {
      AdData d;
      d.adStatus = AdStatus::ShowAdRequested;
      d.AdFormat = AdFormats::Banner;
      d.PlaceholderName = placement;
      d.SubPlaceholder = subPlacement;
      d.network = network;
      setBufferDataObjs(std::move(d));
    }
  } catch (const std::exception& e) {
    log(std::string("Exception While Showing Banner ") + e.what());
  }
}

void Kavaro::showBigBanner(Placeholders placement, const std::string& subPlacement,
                           int admobPosition, int maxPosition) {
  try {
    if (!checkForInternetOnly()) {
      log("No Internet to Show MRect Banner Ads");
      return;
    }
    if (QualityPoor() || RefusedByConsent("medium rectangle")) return;
    Placeholder_BigBanner = placement;
    Bigbanner_subPlaceholder = subPlacement;
    // Unlike ShowBanner, this request needs a finished SDK initialisation, and asking too early
    // quits the application.
    if (!AdsSDKInitialized) {
      NotInitialisedStop();
      return;
    }
    const Placeholder* banners =
        PlaceholderReader::Instance().getPlceHolderObj(std::string_view("Mrect"));
    if (banners == nullptr) {
      log("MedRect Json Object is Null. Check JSON");
      return;
    }
    if (!banners->MedRect.Enabled) {
      log("MedRect are Disabled from Json");
      return;
    }
    if (SDKsessionNumber < banners->MedRect.StartFromSession) {
      log("MedRect Cannot be Shown Due to Session Number.");
      return;
    }
    const AdManagers& managers = AdManagers::Current();
    BannerManager* admob = managers.AdmobBanners();
    if (admob != nullptr) admob->setBigBannerPosition(admobPosition);
    const bool viaAdmob = banners->MedRect.Network == 2;
    BannerManager* manager = viaAdmob ? admob : managers.MaxBanners();
    if (manager == nullptr) {
      log(std::string(viaAdmob ? "Admob" : "Max") + " Banner Manager is Null.");
    } else {
      manager->showBigBanner(viaAdmob ? admobPosition : maxPosition);
    }
    // Sent straight away; medium rectangle requests do not go through the buffer as simple banners
    // do.
    FirebaseManager::Instance().LogAdShowRequestedData(AdFormats::MedRect, placement, subPlacement,
                                                       viaAdmob ? "Admob" : "Max");
  } catch (const std::exception& e) {
    log(std::string("Exception While Showing BigBanner ") + e.what());
  }
}

void Kavaro::hideBanner() {
  if (consentRefusesAds) return;  // no banner was ever requested: nothing to hide
  const AdManagers& m = AdManagers::Current();
  // Both networks are told to hide, because the placement document decides which one serves the
  // banner and nothing here records that choice.
  if (auto* a = m.AdmobBanners()) a->hideBanner();
  if (auto* x = m.MaxBanners()) x->hideBanner();
}

void Kavaro::hideBigBanner() {
  if (consentRefusesAds) return;  // no medium rectangle was ever requested: nothing to hide
  const AdManagers& m = AdManagers::Current();
  if (auto* a = m.AdmobBanners()) a->hideBigBanner();
  if (auto* x = m.MaxBanners()) x->hideBigBanner();
}

// The result is the manager's answer, or false from any gate before it. `closed` is handed over
// only in the last step, so after a refusal by a gate it is not called and the caller has to carry
// on by itself.
bool Kavaro::ShowInterestitial(Placeholders placement, const std::string& subPlacement,
                               Callback closed) {
  try {
    // This check can open the no-internet dialog and slow the game. It runs before the quality and
    // consent gates, so the dialog can appear even where no ad would be requested.
    if (!checkForNoInternetDialog()) {
      log("No Internet to Show Inter Ads");
      return false;
    }
    if (QualityPoor() || RefusedByConsent("interstitial")) return false;
    Placeholder_Inter = placement;
    Inter_subPlaceholder = subPlacement;
    log("Trying to show ad for " + ToString(placement));
    if (!AdsSDKInitialized) {
      NotInitialisedStop();
      return false;
    }
    InterstitialManager* manager = AdManagers::Current().Interstitials();
    if (manager == nullptr) {
      log("Exception While Showing Inter Interstitial manager is not in the scene.");
      return false;
    }
    return manager->ShowInterestitial(std::move(closed));
  } catch (const std::exception& e) {
    log(std::string("Exception While Showing Inter ") + e.what());
    return false;
  }
}

void Kavaro::showRewardedVideoAds(Placeholders placement, const std::string& subPlacement,
                                  Callback completed, Callback failed) {
  try {
    Placeholder_RV = placement;
    RV_subPlaceholder = subPlacement;
    log("Trying to show ad for " + ToString(placement));
    // What counts is that initialisation was asked for, not that it is finished: once the init
    // call is sent, the request goes on to the manager. Before that, an uninitialised SDK quits
    // the application.
    if (!SDKInitCallSent) {
      if (!AdsSDKInitialized) NotInitialisedStop();
      return;
    }
    if (QualityPoor()) return;
    if (!checkForNoInternetDialog()) {
      _ShowAndroidToastMessage(kRvNotAvailableUpper);
      return;
    }
    if (RefusedByConsent("rewarded video")) {
      // The road of a show with no ad to show: the caller hears of it and the player is told.
      if (failed) failed();
      _ShowAndroidToastMessage(kRvNotAvailableLower);
      return;
    }
    RewardedManager* manager = AdManagers::Current().Rewarded();
    if (manager == nullptr) {
      log("RV MANAGER IS NULL.");
      // The call on the missing manager fails like any other show failure.
      log("Exception While Showing RVs Object reference not set to an instance of an object");
      return;
    }
    // Both callbacks have been moved into the manager by now, so a false answer can only be told
    // to the player here, not to the caller.
    if (!manager->showRewardedVideoAds(std::move(completed), std::move(failed))) {
      _ShowAndroidToastMessage(kRvNotAvailableLower);
    }
  } catch (const std::exception& e) {
    log(std::string("Exception While Showing RVs ") + e.what());
  }
}

// Goes through the gates of a rewarded video, then lets the "RVInters" entry choose the kind of
// ad: network 2 shows an AdMob rewarded interstitial, any other network shows a normal rewarded
// video instead.
void Kavaro::showRVInter(Placeholders placement, const std::string& subPlacement,
                         Callback completed, Callback failed) {
  try {
    Placeholder_RVInter = placement;
    RVInter_subPlaceholder = subPlacement;
    if (!SDKInitCallSent) {
      if (!AdsSDKInitialized) NotInitialisedStop();
      return;
    }
    if (QualityPoor()) return;
    if (!checkForNoInternetDialog()) {
      _ShowAndroidToastMessage(kRvNotAvailableLower);
      return;
    }
    if (RefusedByConsent("rewarded interstitial")) {
      if (failed) failed();
      _ShowAndroidToastMessage(kRvNotAvailableLower);
      return;
    }
    const Placeholder* rvInters =
        PlaceholderReader::Instance().getPlceHolderObj(std::string_view("RVInters"));
    if (rvInters == nullptr || !rvInters->RVInter.Enabled) {
      log("Rewarded Inters are Nor Admob or They are Not Enabled.");
      return;
    }
    if (rvInters->RVInter.Network == 2) {
      RewardedInterstitialManager* manager = AdManagers::Current().RewardedInterstitial();
      // The && keeps a null manager from being called. `shown` is then false, so the player sees
      // the same toast as when there is no ad.
      const bool shown = manager != nullptr &&
                         manager->showAdmobRVInter(static_cast<int>(placement), completed, failed);
      if (manager == nullptr) log("Exception While Showing RV Inter RV Inter manager is null.");
      if (!shown) _ShowAndroidToastMessage(kRvNotAvailableUpper);
      return;
    }
    // The fallback runs the gates again inside showRewardedVideoAds, which also records this
    // placement as the current rewarded video placement.
    showRewardedVideoAds(placement, RVInter_subPlaceholder, std::move(completed),
                         std::move(failed));
  } catch (const std::exception& e) {
    log(std::string("Exception While Showing RV Inter ") + e.what());
  }
}

bool Kavaro::isRewardedVideoAvailable(Placeholders placement, bool loadIfMissing) {
  // Answered before the manager is asked, so with consent refused `loadIfMissing` cannot start a
  // load.
  if (consentRefusesAds) return false;
  RewardedManager* m = AdManagers::Current().Rewarded();
  return m != nullptr && m->isRewardedVideoAdAvailable(placement, loadIfMissing);
}

bool Kavaro::isInterestitialAvailable(Placeholders placement, bool loadIfMissing) {
  // As for rewarded videos, a refusal must come before the manager call, which might otherwise
  // load an ad.
  if (consentRefusesAds) return false;
  InterstitialManager* m = AdManagers::Current().Interstitials();
  return m != nullptr && m->isInterestitialReadyToShow(placement, loadIfMissing);
}

bool Kavaro::isRewardedInterestitialAvailble() {
  if (consentRefusesAds) return false;
  RewardedInterstitialManager* m = AdManagers::Current().RewardedInterstitial();
  return m != nullptr && m->isRewardedIntertitialAvailable();
}

bool Kavaro::canShowInterBecauseOfTimeCheck() {
  const double elapsed = UtcNowSeconds() - lastAdShownTime;
  // The interval has to be exceeded: with adTimerInter 30, exactly 30 seconds is still refused and
  // 30.5 is allowed.
  const bool result = elapsed > static_cast<double>(adTimerInter);
  log("LastAdShow Time: " + Number(elapsed) + "/" + std::to_string(adTimerInter) +
      " So Returning: " + Bool(result));
  return result;
}

// Raises the flag that makes OnApplicationFocus skip its ad. It stays up until a release is
// requested and its wait has run out, so each pause needs a matching release call.
void Kavaro::pauseOpenAdsTemporarily() {
  pauseOpenAds = true;
  log("Temporary OpenAds Paused Enabled");
}

// Does not lift the pause at once but starts a 15-second wait, which keeps the return from a
// dialog or another app from bringing up an ad.
void Kavaro::enableOpenAdsWhichWereTemporarilyPaused() {
  log("Call sent to Enable Temporary OpenAds Paused");
  // A wait already running is stopped first, so the latest call counts: calls at seconds 0 and 10
  // lift the pause at second 25, not at 15.
  if (pauseRelease_) StopCoroutine(pauseRelease_);
  pauseRelease_ = StartCoroutine(ReleaseOpenAdPause());
}

engine::Routine Kavaro::ReleaseOpenAdPause() {
  // Measured in real time, so the slowed game behind the no-internet dialog does not stretch the
  // pause.
  co_await engine::WaitForSecondsRealtime(15.0);
  pauseOpenAds = false;
  // Cleared so that the next release request does not try to stop a routine that has already
  // ended.
  pauseRelease_ = {};
  log("Temporary OpenAds Paused Disabled");
}

void Kavaro::setAdBreakCallBack(Callback callback, bool runOnlyOnce) {
  // While the feature is off the callback is not kept, so the game has to register again after
  // EnableAdBreak turns on.
  if (!EnableAdBreak) {
    log("AdBreak is Disabled..Make sure it is enabled.");
    return;
  }
  adBreakCallback_ = std::move(callback);
  adBreak_ = StartCoroutine(AdBreakRoutine(runOnlyOnce));
  log("AdBreak Started");
}

engine::Routine Kavaro::AdBreakRoutine(bool runOnlyOnce) {
  // The timer setting is read at the start of each round, so a changed AdBreakTimer applies from
  // the next round and not to the wait in progress.
  co_await engine::WaitForSeconds(static_cast<double>(AdBreakTimer));
  if (adBreakCallback_) adBreakCallback_();
  if (!runOnlyOnce) {
    // A repeating break starts a new routine for each round. The handle is replaced with it, so
    // stopAdBreakLogic reaches the round that is now waiting.
    adBreak_ = StartCoroutine(AdBreakRoutine(false));
    log("AdBreak Timer Restarted.");
  } else {
    adBreak_ = {};
    log("AdBreak Set to Run Only Once.");
  }
}

void Kavaro::stopAdBreakLogic() {
  if (adBreak_) {
    StopCoroutine(adBreak_);
    adBreak_ = {};
    log("AdBreak Logic Stopped.");
  } else {
    log("No AdBreak Logic to Stop.");
  }
}

// Offers the rating at one configured level, provided the review switch is on and no review is
// recorded. False means that a gate or the level turned it down.
bool Kavaro::ShowRateUsDialog(int level) {
  if (QualityPoor()) return false;
  if (!ServiceSettings::Current().EnableInAppReview) {
    log("Review System is Disabled.");
    return false;
  }
  log("Review System is Enabled. Starting Review Logic.");
  // Any value other than 0 blocks the dialog; setUserReviewValue writes it, and a key never
  // written reads as 0.
  if (getUserReviewValue() != 0) {
    log("Cannot Show Review, Already done by User.");
    return false;
  }
  // The level must be equal, not just reached: with UserReviewLevelNo 5, level 6 is turned down
  // like level 4.
  if (level == UserReviewLevelNo) {
    log("Level Matched.Trying to Show Rating Dialog");
    // With the bypass on, the game's own rate-us dialog is skipped and the store's review is
    // opened directly.
    if (byPassCutomRateUsDialog) {
      openReviewDialogByGoogle();
    } else if (auto* dialog = RateUsDialog.Get()) {
      dialog->SetActive(true);
    }
    return true;
  }
  log("Level Not Matched.Rating Dialog will not be shown." + std::to_string(level) + "/" +
      std::to_string(UserReviewLevelNo));
  return false;
}

void Kavaro::setUserReviewValue(int value) {
  engine().prefs().SetInt(kReviewedKey, value);
}
int Kavaro::getUserReviewValue() {
  return engine().prefs().GetInt(kReviewedKey, 0);
}

void Kavaro::enabelRVInterAds() {
  if (auto* o = RVInterObject.Get()) o->SetActive(true);
}

// Answers from the placement document alone; a document without an "OpenAds" entry means no ads on
// resume.
bool Kavaro::getShowMultipleOpenAds() {
  const Placeholder* open =
      PlaceholderReader::Instance().getPlceHolderObj(std::string_view("OpenAds"));
  if (open == nullptr) {
    log("OpenAd Json Object is Null. Check JSON");
    return false;
  }
  if (!open->OpenAd.ShowOnResume) {
    log("OpenAds are Disabled on Resume from Json");
    return false;
  }
  return true;
}

void Kavaro::handleBannersAfterAdSDKsInit() {
  // Does nothing if a banner is already up. Otherwise the last remembered placement is requested
  // again, with the default sizes and positions in place of those first asked for.
  if (!EnableBannerOnInit || bannerBeingShown) {
    log("No Call sent to Show Auto Banners After SDK Inits.");
    return;
  }
  log("Show Banner Called Before Init.");
  ShowBanner(Placeholder_Banner, banner_subPlaceholder, DefaultAdmobBannerSize,
             DefaultAdmobBannerPosition, DefaultMaxBannerPosition, mBannerExpandable);
  if (SDKInitSuccessCallback) SDKInitSuccessCallback();
}

void Kavaro::OnApplicationFocus(bool focus) {
  // The first focus event of the run is swallowed whichever way it goes, so that starting the app
  // is not taken for a return to it.
  if (FocusCounter == 0) {
    FocusCounter = 1;
    return;
  }
  if (!checkForInternetOnly()) return;
  if (!focus) {
    log("The App is in Bckground");
    return;
  }
  log("The App is No Longer in Bckground");
  // A return during the pause shows nothing and restarts the 15-second release, so a pause that
  // was never released by its owner still ends after the player comes back.
  if (!AdsSDKInitialized || pauseOpenAds) {
    if (pauseOpenAds) {
      log("Cannot Show Open Ads because they are Temporarily Disabled.");
      enableOpenAdsWhichWereTemporarilyPaused();
    }
    return;
  }
  log("Show OpenAds on State Changed.");
  const Placeholder* open =
      PlaceholderReader::Instance().getPlceHolderObj(std::string_view("OpenAds"));
  if (open == nullptr) {
    log("OpenAds OnResume Json Object is Null. Check JSON");
    return;
  }
  if (!open->OpenAd.ShowOnResume) {
    log("OpenAds OnResume are Disabled from Json");
    return;
  }
  OpenAdsManager* oam = OpenAdsManager::Instance().Get();
  if (oam == nullptr) return;
  // Networks other than 2 are handed to the delayed resume here, before the banner-click and
  // interstitial choices below, which therefore apply to network 2 alone.
  if (open->OpenAd.Network != 2) {
    oam->ResumeAfterDelay();
    return;
  }
  // A banner click sends the player out of the app, so the return from it earns no ad. The flag is
  // cleared to let the next return count again.
  if (isBannerClicked) {
    isBannerClicked = false;
    enableOpenAdsWhichWereTemporarilyPaused();
    return;
  }
  // Chooses between an app-open ad and an interstitial; one return asks for one of them, not both.
  if (!oam->ShowInterestitialOnResume) {
    oam->checkForOpenAdsOnStateChanged(true);
    return;
  }
  // Takes the ordinary interstitial road, so its connection, quality, consent and initialisation
  // gates hold here too, and Revive with "OnResume" becomes the remembered interstitial placement.
  ShowInterestitial(Placeholders::Revive, "OnResume", nullptr);
  log("Trying to Show Inter Ads onResume.");
}

}  // namespace sdk
