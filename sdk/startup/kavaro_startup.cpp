/*
 * Carries the app from the splash screen to the main menu and starts consent, analytics and ads
 * helpers on the way. Start begins loading the menu scene but holds its activation, then launches
 * the session routine, which counts the launch and asks for consent. Consent outcomes do not call
 * analytics directly: they raise StartFirebaseInitialization, which Update picks up on a later
 * frame. Timed fail-safes raise the same flag or start the open-ad logic when an answer stays
 * away. setMainmenuScene finally releases the held scene and switches on the ByteBrew and
 * AppsFlyer objects.
 */
#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/launch_instance.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/device/device_info.h"
#include "engine/prefs/preferences_store.h"
#include "engine/settings/screen.h"
#include "platform/android/android.h"
#include "platform/bytebrew/bytebrew.h"
#include "platform/ump/ump.h"
#include "sdk/analytics/bytebrew_helper.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/attribution/kavaro_appsflyer.h"
#include "sdk/config/placeholder_reader.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/openads/open_ads_manager.h"
#include "sdk/revenue/revenue_ledger.h"
#include "sdk/review/google_play_review_manager.h"

namespace sdk {

namespace {

constexpr const char* kSessionKey = "SDKsessionNumber";
constexpr const char* kFirstSessionKey = "FirstSessionDate";

// "YYYY-MM-DD HH:MM:SS" (the platform's date-time text) as seconds of local time; false on
// anything else.
bool ParseLocalDateTime(const std::string& text, double& localSeconds) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // The trailing %c is there to catch extra text: a clean match fills six fields, while
  // "2024-05-01 10:00:00Z" fills seven and is refused, as is a text that stops short.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) !=
      6) {
    return false;
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 ||
      s < 0) {
    return false;
  }
  // Days from the civil date (proleptic Gregorian).
  const int yy = y - (mo <= 2 ? 1 : 0);
  // Years are counted from March, so a leap day falls at the end of its year. Integer division
  // truncates toward zero, hence the shift by 399 for negative years: -1 belongs to era -1 with
  // yoe 399.
  const int era = (yy >= 0 ? yy : yy - 399) / 400;
  const int yoe = yy - era * 400;
  const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Worked through for 1970-01-01: yy 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 +
  // 135080 - 719468 gives day 0.
  const long long days = static_cast<long long>(era) * 146097 + doe - 719468;
  localSeconds = static_cast<double>(days) * 86400.0 + h * 3600.0 + mi * 60.0 + s;
  return true;
}

}  // namespace

engine::Handle<Kavaro>& Kavaro::Instance() {
  return engine::LaunchInstance<Kavaro>();
}

// Without an instance the message is still written. With EnableLogs off, a single notice goes out
// while logOnce is set, and later messages are dropped.
void Kavaro::log(const std::string& message) {
  Kavaro* k = Instance().Get();
  if (k != nullptr && !k->EnableLogs) {
    if (k->logOnce) {
      k->logOnce = false;
      engine::Debug::Log("Kavaro: All Logs are Disabled");
    }
    return;
  }
  engine::Debug::Log("Kavaro: " + message);
}

void Kavaro::LogException(const std::string& exception, const std::string& message) {
  if (!message.empty()) log("Exception Helper Message: " + message);
  if (!exception.empty()) log("Exception: " + exception);
}

// Whole seconds come from the wall clock and the fraction from the time since startup: a clock at
// 1000 with 12.25 seconds of running time gives 1000.25.
double Kavaro::UtcNowSeconds() const {
  const engine::Engine& e = engine::Engine::Current();
  return e.UtcNow().unixSeconds +
         (e.time().realtimeSinceStartup - std::floor(e.time().realtimeSinceStartup));
}

// The first instance claims the shared handle and survives scene changes. A later duplicate
// destroys its own game object and leaves the handle alone.
void Kavaro::Awake() {
  auto& instance = Instance();
  if (instance && instance.Get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  engine().DontDestroyOnLoad(gameObject());
  SDKStartTime = UtcNowSeconds();
}

void Kavaro::Start() {
  // A duplicate refused by Awake must not load the scene again or count a second session.
  if (Instance().Get() != this) return;
  engine::Engine& e = engine();
  e.State<engine::Screen>().sleepTimeout = engine::Screen::NeverSleep;
  if (sceneSwitch_) {
    log("SceneSwitchasyncOperation is Not Null.");
  } else {
    sceneSwitch_ = e.scenes().LoadSceneAsync(MainMenuSceneName);
    // The menu loads in the background but stays hidden until setMainmenuScene allows activation.
    if (sceneSwitch_) sceneSwitch_->SetAllowSceneActivation(false);
    log("Call sent to Load Main Menu Scene.");
  }
  SDKStartTime = UtcNowSeconds();
  PlaceholderReader::Instance().getfromFile();
  log("Start Method Called.");
  RevenueLedger::Current().LoadTotal(e.prefs());
  currentActiveSceneName = SplashSceneName;
  sceneLoadedListener_ = e.scenes().AddSceneLoadedListener(
      [this](engine::Scene&, engine::LoadSceneMode) {
        // The name comes from the active scene, not from the scene just loaded, since the two can
        // differ. setMainmenuScene relies on it to see that the menu is already up.
        currentActiveSceneName = engine().scenes().GetActiveScene().name();
      },
      engine::Handle<engine::Component>(this));
  // Start-up values, in force until the remote apply.
  DoubleBannerAds = false;
  isAdShowing = false;
  EnableQualityControl = true;
  lastAdShownTime = UtcNowSeconds();
  adTimerInter = 0;
  enableFirebaseLogs = true;
  AdsSDKInitialized = false;
  bannerBeingShown = BigbannerBeingShown = false;
  isTestModeEnabled = false;
  UserReviewLevelNo = 3;
  maxWaitToShowOpenAd = 10.0f;
  OpenAdCheck_BannerBeingShown = OpenAdCheck_BigBannerBeingShown = false;
  EnableForceUpdate = true;
  SDKInitCallSent = false;
  StartCoroutine(SessionRoutine());
  // Runs after the values above are set, because it reads EnableQualityControl and
  // EnableForceUpdate and raises SDKInitCallSent and AdsSDKInitialized, which the block above
  // resets.
  initKavaro(0, 1, false);
}

void Kavaro::OnDisable() {
  // A negative id means that no listener is registered, so a repeated disable does nothing.
  if (sceneLoadedListener_ >= 0) {
    engine().scenes().RemoveSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = -1;
  }
}

void Kavaro::initKavaro(int admobBannerPosition, int maxBannerPosition, bool) {
  // Only the first completed call counts: banner positions passed by a later call are ignored.
  if (runOnce) return;
  engine::Debug::Log("SDK VERSION: " + sdkVersion);
  DefaultAdmobBannerPosition = admobBannerPosition;
  DefaultMaxBannerPosition = maxBannerPosition;
  DefaultAdmobBannerSize = 0;
  if (EnableQualityControl) {
    try {
      platform::android::AndroidJavaClass qc(platform::android::kQualityControlClass);
      qc.CallStatic("create");
      qc.CallStatic("start");
      log("QC Started");
    } catch (const std::exception& ex) {
      log(std::string("Exception while starting QualityControl: ") + ex.what());
    }
  }
  const bool android =
      engine().State<engine::DeviceInfo>().platform == engine::RuntimePlatform::Android;
  if (android) {
    if (GooglePlayReviewManager* review = GooglePlayReviewManager::Instance().Get()) {
      review->loadData();
    }
  }
  runOnce = true;
  // Analytics is not ready this early: the event goes out from the frame step once it is.
  sdkInfoForFirebase_ = sdkInfoForByteBrew_ = true;
  if (EnableForceUpdate) {
    if (android && !FirebaseManager::Instance().isQualityPoor()) startCheckingForAnUpdate();
  } else {
    log("App Update is Disabled.");
  }
  SDKInitCallSent = true;
  AdsSDKInitialized = true;
  // Called last, so the callback already sees both init flags raised.
  if (SDKInitSuccessCallback) SDKInitSuccessCallback();
}

// Waits for the end of the frame, then adds one to the stored session number: a stored 4 becomes 5
// and is written back at once.
engine::Routine Kavaro::SessionRoutine() {
  co_await engine::WaitForEndOfFrame();
  engine::PreferencesStore& prefs = engine().prefs();
  SDKsessionNumber = prefs.GetInt(kSessionKey, SDKsessionNumber) + 1;
  prefs.SetInt(kSessionKey, SDKsessionNumber);
  log("User Session No is " + std::to_string(SDKsessionNumber));
  UserDayPlayingTheGame = DaysPlayed();
  if (checkForInternetOnly()) {
    StartConsent();
    // The timer covers a consent request that never answers. Offline, no request is made, so
    // analytics is asked for directly.
    consentFailSafe_ = StartCoroutine(ConsentFailSafe());
  } else {
    consentOutcome = "skipped: offline";
    StartFirebaseInitialization = true;
  }
}

int Kavaro::DaysPlayed() {
  engine::Engine& e = engine();
  engine::PreferencesStore& prefs = e.prefs();
  const engine::DateTime now = e.Now();
  if (prefs.HasKey(kFirstSessionKey)) {
    const std::string text = prefs.GetString(kFirstSessionKey);
    double first = 0.0;
    if (!ParseLocalDateTime(text, first)) {
      log("Exception in Day Calculation : String '" + text +
          "' was not recognized as a valid DateTime.");
      // The stored text is left as it is, so the count stays 0 on later launches too.
      return 0;
    }
    // The stored date is local time, so the UTC offset is added before the two are compared.
    const double local = static_cast<double>(now.unixSeconds) + now.offsetMinutes * 60.0;
    // Counts full 24-hour spans, not calendar dates: a first launch at 23:00 and another at 01:00
    // the next day still give 0.
    const int days = static_cast<int>(std::floor((local - first) / 86400.0));
    log("User Play Day is " + std::to_string(days));
    return days;
  }
  prefs.SetString(kFirstSessionKey, now.ToString());
  log("User Play Day is 0");
  return 0;
}

void Kavaro::StartConsent() {
  log("Consent Started.");
  platform::ump::ConsentRequestParameters request;
  request.TagForUnderAgeOfConsent = isChildDirected;
  using Error = std::optional<platform::ump::FormError>;
  platform::ump::ConsentInformation::Update(
      request, platform::Callback<Error>(*this, [this](Error error) {
        log("OnConsentInfoUpdated");
        // Once the fail-safe has fired, a late answer is dropped: it shows no form and
        // consentOutcome keeps its "fail-safe" value.
        if (ConsentFailSafeApplied) return;
        // Stopped before the form is shown, because a user may well need more than five seconds to
        // read it. From here on, the form's own callback has to raise StartFirebaseInitialization
        // on each of its paths.
        StopCoroutine(consentFailSafe_);
        consentFailSafe_ = {};
        if (error) {
          log("Error in OnConsentInfoUpdated " + error->Message);
          consentOutcome = "error: " + error->Message;
          StartFirebaseInitialization = true;
          return;
        }
        platform::ump::ConsentForm::LoadAndShowConsentFormIfRequired(
            platform::Callback<Error>(*this, [this](Error formError) {
              log("LoadAndShowConsentFormIfRequired");
              if (formError) {
                engine::Debug::LogError(formError->Message);
                consentOutcome = "form error: " + formError->Message;
                StartFirebaseInitialization = true;
                return;
              }
              if (platform::ump::ConsentInformation::CanRequestAds()) {
                consentOutcome = "answered: ads may be requested";
                StartFirebaseInitialization = true;
              } else {
                // No ad is requested in this launch. Nothing else would start analytics, and
                // the splash would never end: start it all the same (analytics is not ads) so
                // that start-up goes on.
                consentRefusesAds = true;
                consentOutcome = "answered: ads may not be requested; no ads requested";
                log("Consent does not allow ads to be requested. Starting analytics so start-up "
                    "goes on.");
                StartFirebaseInitialization = true;
              }
            }));
      }));
}

engine::Routine Kavaro::ConsentFailSafe() {
  // Real time is used so that a paused or slowed game clock cannot stretch the wait.
  co_await engine::WaitForSecondsRealtime(5.0);
  StartFirebaseInitialization = true;
  ConsentFailSafeApplied = true;
  consentOutcome = "fail-safe";
  consentFailSafe_ = {};
  log("Consent Fail Safe Applied.");
}

void Kavaro::Update() {
  if (StartFirebaseInitialization) {
    // Cleared before the call, so several requests within one frame lead to one initialization and
    // a request raised during the call is kept for the next frame.
    StartFirebaseInitialization = false;
    FirebaseManager::Instance().InitializeFirebase(false);
  }
  if (reviewRequested) {
    reviewRequested = false;
    if (GooglePlayReviewManager* review = GooglePlayReviewManager::Instance().Get()) {
      review->ShowRateUsDialog();
    } else {
      log("Store review flow requested, but there is no review manager.");
    }
  }
  RevenueLedger::Current().Settle(engine().prefs(), &Kavaro::log);
  if (sdkInfoForFirebase_ || sdkInfoForByteBrew_) DeliverSdkInfo();
}

// Each service has its own flag, so one that is ready early does not wait for the other. A flag
// that stays set makes Update try again on the next frame.
void Kavaro::DeliverSdkInfo() {
  FirebaseManager& fm = FirebaseManager::Instance();
  if (sdkInfoForFirebase_ && fm._FirebaseOkToUse) {
    sdkInfoForFirebase_ = false;
    fm.LogEventWithStringValueParameterToFirebase("SDKInfo", "Version", sdkVersion);
  }
  if (sdkInfoForByteBrew_ && platform::ByteBrew::IsByteBrewInitialized()) {
    if (ByteBrewHelper* bb = ByteBrewHelper::Instance().Get()) {
      // Cleared even when the low-memory rule below suppresses the event: in that case it is
      // dropped, not retried.
      sdkInfoForByteBrew_ = false;
      if (!(fm.DisableSDKOnLowMemory && fm.isQualityPoor())) {
        bb->logCustomEvent("SDKInfo", "Version", sdkVersion);
      }
    }
  }
}

void Kavaro::ATTStatusRecieved(int status) {
  if (status != 100) StartFirebaseInitialization = true;
  log("ByeBrew Initiated...");
}

// A set handle alone is not enough; the scheduler must also report that routine as running.
bool Kavaro::failSafePending() {
  const engine::Scheduler& routines = engine().routines();
  return (consentFailSafe_ && routines.IsRunning(consentFailSafe_)) ||
         (firebaseFailSafe_ && routines.IsRunning(firebaseFailSafe_));
}

void Kavaro::StartFirebaseFailSafe(double seconds) {
  // A new call replaces the running timer instead of adding one: 10 seconds requested at 0 and
  // again at 4 fires once, at 14.
  if (firebaseFailSafe_) StopCoroutine(firebaseFailSafe_);
  firebaseFailSafe_ = StartCoroutine(FirebaseFailSafe(seconds));
}

engine::Routine Kavaro::FirebaseFailSafe(double seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  log("Firebase Fail Safe Applied.");
  // Cleared first, because StartOpenAdLogic stops whatever routine this handle names, which would
  // be the one now running.
  firebaseFailSafe_ = {};
  StartOpenAdLogic("Call from Timer Logic");
}

void Kavaro::StartOpenAdLogic(const std::string& message) {
  FirebaseManager& fm = FirebaseManager::Instance();
  if (fm.canCallStartUpScene) {
    if (auto* oam = OpenAdsManager::Instance().Get()) oam->StartOpenAdLogic = true;
    // Closes the gate, so whichever of the timer and the other callers comes first wins, and later
    // calls only log until it is opened again.
    fm.canCallStartUpScene = false;
    log("CanCallStartupScene from " + message);
  } else {
    log("Cannot Call StartOpenAdLogic because of the check.: " + message);
  }
  // The timer is cancelled on both paths, since it has nothing left to trigger.
  if (firebaseFailSafe_) {
    StopCoroutine(firebaseFailSafe_);
    firebaseFailSafe_ = {};
  }
}

void Kavaro::setMainmenuScene(const std::string& place) {
  if (currentActiveSceneName == MainMenuSceneName) return;
  checkForNoInternetDialog();
  if (!sceneSwitch_) {
    log("Setting Main Menu Error : SceneSwitchasyncOperation is Null from " + place);
    return;
  }
  // Lets the load held since Start finish. The place and time of the release are kept for the SDK
  // report.
  sceneSwitch_->SetAllowSceneActivation(true);
  splashEndReason = place;
  splashEndTime = engine().time().unscaledTime;
  log("Call sent to Show MainMenu from " + place);
  SwitchOnByteBrewAndAppsFlyer();
}

void Kavaro::SwitchOnByteBrewAndAppsFlyer() {
  log(std::string("EnableByteBrew: ") + (EnableByteBrew ? "True" : "False") +
      " EnableAppsflyer: " + (EnableAppsflyer ? "True" : "False"));
  engine::GameObject* bb = ByteBrewHelperObject.Get();
  // An object that is already active is skipped, so its set-up is not repeated.
  if (EnableByteBrew && bb != nullptr && !bb->activeSelf()) {
    bb->SetActive(true);
    log("ByteBrew Enabled");
    // Hands over the callback that setByteFuntionsForGameLogic had to store because no helper
    // existed then. The passed flag prevents a second handover.
    if (byteBrewRemoteFunction_ && !byteBrewRemotePassed_) {
      if (auto* helper = ByteBrewHelper::Instance().Get()) {
        helper->setRemoteConfigOnSuccess(byteBrewRemoteFunction_);
        byteBrewRemotePassed_ = true;
        log("ByteBrew Remote is Set.");
      }
    }
  } else {
    log("ByteBrew is switched off in the Kavaro settings (or already enabled).");
  }
  engine::GameObject* af = AppsFlyerObject.Get();
  if (EnableAppsflyer && af != nullptr && !af->activeSelf()) {
    af->SetActive(true);
    if (auto* c = Kavaro_AppsFlyer::Instance().Get())
      c->InitAppsFlyer(FirebaseManager::Instance().isFirebaseOkToUse());
    log("AppsFlyer Enabled");
  } else {
    log("AppsFlyer is switched off in the Kavaro settings (or already enabled).");
  }
  StartCoroutine(PushBufferAfterDelay());
}

engine::Routine Kavaro::PushBufferAfterDelay() {
  // Ten real seconds pass before the buffer is pushed, whether or not either helper was switched
  // on.
  co_await engine::WaitForSecondsRealtime(10.0);
  pushBufferData();
}

void Kavaro::setFirebaseRemoteFuntionsForGameLogic(
    std::function<void(std::vector<std::pair<std::string, std::string>>&)> customDefaults,
    Callback remoteValuesReady) {
  FirebaseManager::Instance().setFirebaseRemoteValuesGameLogicFN(std::move(customDefaults),
                                                                 std::move(remoteValuesReady));
}

void Kavaro::setByteFuntionsForGameLogic(Callback remoteValuesReady) {
  if (!EnableByteBrew) {
    log("ByteBrew Remote Function is used but ByteBrew is switched off in the Kavaro settings.");
    return;
  }
  if (auto* helper = ByteBrewHelper::Instance().Get()) {
    helper->setRemoteConfigOnSuccess(std::move(remoteValuesReady));
    byteBrewRemotePassed_ = true;
    return;
  }
  // No helper exists yet, so the callback is kept until SwitchOnByteBrewAndAppsFlyer activates the
  // object.
  byteBrewRemoteFunction_ = std::move(remoteValuesReady);
  log("ByteBerewHelper Instance Was Null. Will Initialize it Later.");
}

// --- analytics pass-throughs

void Kavaro::logEvent(const std::string& eventName) {
  // This and the calls below forward to FirebaseManager and touch no Kavaro member.
  FirebaseManager::Instance().logEvent(eventName);
}
void Kavaro::logEventWithStringValueParameter(const std::string& eventName,
                                              const std::string& parameterName,
                                              const std::string& value) {
  FirebaseManager::Instance().LogEventWithStringValueParameter(eventName, parameterName, value);
}
void Kavaro::logEventWithIntValueParameter(const std::string& eventName,
                                           const std::string& parameterName, int value) {
  FirebaseManager::Instance().logEventWithIntValueParameter(eventName, parameterName, value);
}
void Kavaro::logLevelProgression(LevelStatus status, LevelType type, int level,
                                 LevelFailReason reason) {
  FirebaseManager::Instance().logLevelProgression(status, type, level, reason);
}
void Kavaro::logPowerUpUsage(PowerUpNames standard, const std::string& gameName) {
  FirebaseManager::Instance().logPowerUpUsage(standard, gameName);
}
int64_t Kavaro::getRemoteLong(const std::string& key, int64_t defaultValue) {
  return FirebaseManager::Instance().GetRemoteLong(key, defaultValue);
}
bool Kavaro::getRemoteValuebool(const std::string& key, bool defaultValue) {
  return FirebaseManager::Instance().GetRemoteValueBool(key, defaultValue);
}
double Kavaro::getValueDouble(const std::string& key, double defaultValue) {
  return FirebaseManager::Instance().GetRemoteValueDouble(key, defaultValue);
}
std::string Kavaro::getValueString(const std::string& key, const std::string& defaultValue) {
  return FirebaseManager::Instance().GetRemoteValueString(key, defaultValue);
}

}  // namespace sdk
