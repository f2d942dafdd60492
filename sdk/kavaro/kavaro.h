#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "platform/admob/admob.h"
#include "platform/max/max.h"
#include "platform/play/play.h"
#include "sdk/core/analytics_enums.h"
#include "sdk/core/placeholders.h"

namespace engine {
class GameObject;
}

namespace sdk {

// One buffered ad event (a show request or a paid impression raised before the attribution
// services were ready).
struct AdData {
  // The defaults describe a show request for a banner, so a record of another kind must set its
  // status and format itself.
  AdStatus adStatus = AdStatus::ShowAdRequested;
  AdFormats AdFormat = AdFormats::Banner;
  Placeholders PlaceholderName = Placeholders::Default;
  std::string SubPlaceholder;
  std::string network;
  // ShowBanner leaves both optionals empty in the record it buffers, because a request has no paid
  // value yet. Code that reads them must test for a value first.
  std::optional<platform::admob::AdValue> AdmobData;
  std::optional<platform::max::AdInfo> MaxAdData;
};

// The SDK's main component: start-up from the splash scene (configuration, session, consent,
// analytics and the hand-over to the app-open manager), the SDK log, the ad facade and its
// gates and the ad event buffer (revenue is counted by the launch's RevenueLedger). One instance
// lives for the whole run.
class Kavaro : public engine::Component {
 public:
  using Placeholders = sdk::Placeholders;
  using Callback = std::function<void()>;

  static engine::Handle<Kavaro>& Instance();
  // The SDK log: "Kavaro: " + message on the engine's debug log, switched by EnableLogs.
  static void log(const std::string& message);
  static void LogException(const std::string& exception, const std::string& message);

  // --- settings placed on the component (scene values)
  std::string sdkVersion = "Kavaro_5.2.6";
  std::string SplashSceneName;
  std::string MainMenuSceneName;
  bool EnableByteBrew = false;
  bool EnableAppsflyer = true;
  std::string AppsFlyerID;  // the AppsFlyer developer key: a setting, never logged in full
  std::string ItunesID;
  // handleBannersAfterAdSDKsInit returns without requesting a banner while this is false.
  bool EnableBannerOnInit = false;
  bool isChildDirected = false;
  std::string AdmobOpenAdID, AdmobBannerID, AdmobBigBannerID, AdmobInterID, AdmobRVideoID,
      AdmobRVInterID;
  std::string ApplovinOpenAdID, ApplovinBannerUnitID, ApplovinBigBannerUnitID,
      ApplovoinInterestitialUnitID, ApplovoinRewardedVideoUnitID;
  engine::Handle<engine::GameObject> ByteBrewHelperObject;
  engine::Handle<engine::GameObject> AppsFlyerObject;
  engine::Handle<engine::GameObject> OpenAdBG;
  // The facade resolves this handle through Get() and tests the result, so an unassigned dialog is
  // skipped rather than dereferenced. NoInternetDialog and RVInterObject are treated the same way.
  engine::Handle<engine::GameObject> RateUsDialog;
  engine::Handle<engine::GameObject> NoInternetDialog;
  engine::Handle<engine::GameObject> RVInterObject;
  // The AdMob and Max positions are separate number sets, as the first entries show: 0 is top for
  // AdMob while 1 is top-centre for Max. Pass each one to its own network's parameter and do not
  // swap them.
  int DefaultAdmobBannerPosition = 0;  // top
  int DefaultAdmobMRECPosition = 4;    // bottom-left
  int DefaultMaxBannerPosition = 1;    // top-centre
  int DefaultMaxMRECPosition = 4;      // bottom-left
  int DefaultAdmobBannerSize = 0;      // the standard banner

  // --- run-time state
  int SDKsessionNumber = 0;
  int UserDayPlayingTheGame = 0;
  double SDKStartTime = 0.0;  // unix seconds (UTC)
  bool AdsSDKInitialized = false;
  bool SDKInitCallSent = false;
  bool runOnce = false;
  bool StartFirebaseInitialization = false;
  bool ConsentFailSafeApplied = false;
  // The consent platform answered that ads may not be requested: no ad network is started and
  // the facade refuses every format for the rest of the launch.
  bool consentRefusesAds = false;
  bool logOnce = true;
  std::string currentActiveSceneName;
  Callback SDKInitSuccessCallback;

  // Live settings (the placement configuration's apply).
  bool EnableLogs = true;
  bool DoubleBannerAds = true;
  bool EnableQualityControl = false;
  // Seconds that must have passed since lastAdShownTime, compared strictly: with 30, an elapsed
  // time of 30.0 is refused and 30.1 is accepted.
  int adTimerInter = 30;
  bool enableFirebaseLogs = true;
  float maxWaitToShowOpenAd = 7.0f;
  // ShowRateUsDialog compares with equality, not as a threshold: with 7, level 7 can ask for a
  // review and level 8 cannot.
  int UserReviewLevelNo = 7;
  bool SamplingEnabled = false;
  float samplingRate = 0.6f;
  bool isTestModeEnabled = false;
  bool LogAFExtraEvents = false;
  // Read when an ad break is set up. Turning it off later does not end a running cycle; that takes
  // stopAdBreakLogic.
  bool EnableAdBreak = false;
  // Seconds, read at the start of every wait, so a changed value applies from the next round and
  // not to the wait in progress.
  int AdBreakTimer = 60;
  // When true, the rate-us path raises reviewRequested; when false, it activates the RateUsDialog
  // object instead.
  bool byPassCutomRateUsDialog = true;
  bool ShowAdmobOnMaxFailOver = false;
  bool EnableForceUpdate = true;

  // Plain reads and writes of the live settings.
  bool getEnableLogs() const { return EnableLogs; }
  // The setters in this group store what they are given without a range check, and the fields are
  // public too, so the code that uses a value cannot assume it was validated.
  void setEnableLogs(bool value) { EnableLogs = value; }
  bool getDoubleBannerAds() const { return DoubleBannerAds; }
  void setDoubleBannerAds(bool value) { DoubleBannerAds = value; }
  bool getEnableQualityControl() const { return EnableQualityControl; }
  void setEnableQualityControl(bool value) { EnableQualityControl = value; }
  int getadTimerInter() const { return adTimerInter; }
  void setadTimerInter(int value) { adTimerInter = value; }
  bool getenableFirebaseLogs() const { return enableFirebaseLogs; }
  void setenableFirebaseLogs(bool value) { enableFirebaseLogs = value; }
  float getmaxWaitToShowOpenAd() const { return maxWaitToShowOpenAd; }
  void setmaxWaitToShowOpenAd(float value) { maxWaitToShowOpenAd = value; }
  int getUserReviewLevelNo() const { return UserReviewLevelNo; }
  void setUserReviewLevelNo(int value) { UserReviewLevelNo = value; }
  bool getSamplingEnabled() const { return SamplingEnabled; }
  void setSamplingEnabled(bool value) { SamplingEnabled = value; }
  float getsamplingRate() const { return samplingRate; }
  void setsamplingRate(float value) { samplingRate = value; }
  bool getisTestModeEnabled() const { return isTestModeEnabled; }
  void setisTestModeEnabled(bool value) { isTestModeEnabled = value; }
  bool getLogAFExtraEvents() const { return LogAFExtraEvents; }
  void setLogAFExtraEvents(bool value) { LogAFExtraEvents = value; }
  bool getEnableAdBreak() const { return EnableAdBreak; }
  void setEnableAdBreak(bool value) { EnableAdBreak = value; }
  int getAdBreakTimer() const { return AdBreakTimer; }
  void setAdBreakTimer(int value) { AdBreakTimer = value; }
  bool getbyPassCutomRateUsDialog() const { return byPassCutomRateUsDialog; }
  void setbyPassCutomRateUsDialog(bool value) { byPassCutomRateUsDialog = value; }
  bool getShowAdmobOnMaxFailOver() const { return ShowAdmobOnMaxFailOver; }
  void setShowAdmobOnMaxFailOver(bool value) { ShowAdmobOnMaxFailOver = value; }
  bool getEnableForceUpdate() const { return EnableForceUpdate; }
  void setEnableForceUpdate(bool value) { EnableForceUpdate = value; }
  // Compared with the StartFromSession value of a banner placement. A session equal to that value
  // passes; a smaller one is refused.
  int getSDKsessionNumber() const { return SDKsessionNumber; }
  void setSDKsessionNumber(int value) { SDKsessionNumber = value; }

  // Facade state.
  Placeholders Placeholder_Banner = Placeholders::Default;
  // Each placement and sub-placement pair holds the latest request of its format. The facade
  // writes it before the later gates run, so it can name a request that was refused afterwards; do
  // not read it as the ad on screen.
  std::string banner_subPlaceholder = "Default";
  Placeholders Placeholder_BigBanner = Placeholders::Default;
  std::string Bigbanner_subPlaceholder = "Default";
  Placeholders Placeholder_Inter = Placeholders::Default;
  std::string Inter_subPlaceholder = "Default";
  Placeholders Placeholder_RV = Placeholders::Default;
  std::string RV_subPlaceholder = "Default";
  Placeholders Placeholder_RVInter = Placeholders::Default;
  std::string RVInter_subPlaceholder = "Default";
  Placeholders Placeholder_OpenAd = Placeholders::Default;
  // Starting from zero makes the elapsed time in canShowInterBecauseOfTimeCheck the whole span
  // since the epoch, so the interval cannot block an interstitial until a real time has been
  // stored here.
  double lastAdShownTime = 0.0;  // unix seconds (UTC, fractional)
  // While true, a return to the foreground shows no ad. Clearing it through
  // enableOpenAdsWhichWereTemporarilyPaused takes effect after a delay.
  bool pauseOpenAds = false;
  bool mBannerExpandable = false;
  // Consumed by OnApplicationFocus on the AdMob path: the flag suppresses one resume ad and is
  // then cleared.
  bool isBannerClicked = false;
  // When true, the automatic banner after initialisation is skipped, so a banner already on screen
  // is not requested again.
  bool bannerBeingShown = false;
  bool BigbannerBeingShown = false;
  bool bannerHideCallSent = false;
  bool bigBannerHideCallSent = false;
  bool bannerCalledBeforeInit = false;
  bool OpenAdCheck_BannerBeingShown = false;
  bool OpenAdCheck_BigBannerBeingShown = false;
  bool AdShowingAtTheMoment = false;
  // Cleared once the offline event has been logged, so repeated offline checks do not flood
  // analytics.
  bool logNoInternetOnceOnly = true;
  bool isAdShowing = false;
  // Stays at zero until the first focus event, which OnApplicationFocus swallows. From then on
  // focus changes are acted upon.
  int FocusCounter = 0;
  // Raised by openReviewDialogByGoogle, which does nothing else; the review itself is not started
  // inside that call.
  bool reviewRequested = false;

  // Event buffer (the revenue is the launch's RevenueLedger's).
  std::vector<AdData> adDataList;

  // --- steps
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationFocus(bool focus) override;

  // --- start-up (SDK start-up, consent and sessions)
  void initKavaro(int admobBannerPosition, int maxBannerPosition, bool adaptive);
  // Holds a single callback: a second call replaces the first one.
  void setSDKInitCallback(Callback callback) { SDKInitSuccessCallback = std::move(callback); }
  bool isSDKInitialized() const { return AdsSDKInitialized; }
  int getSessionNumber() const { return SDKsessionNumber; }
  // Raises a flag and returns, so the caller must not expect Firebase to be ready after this call.
  void StartFirebaseInitializations() { StartFirebaseInitialization = true; }
  void ATTStatusRecieved(int status);
  void StartOpenAdLogic(const std::string& message);
  void StartFirebaseFailSafe(double seconds);
  void setMainmenuScene(const std::string& place);
  void setFirebaseRemoteFuntionsForGameLogic(
      std::function<void(std::vector<std::pair<std::string, std::string>>&)> customDefaults,
      Callback remoteValuesReady);
  void setByteFuntionsForGameLogic(Callback remoteValuesReady);
  int DaysPlayed();

  // Analytics pass-throughs.
  void logEvent(const std::string& eventName);
  void logEventWithStringValueParameter(const std::string& eventName,
                                        const std::string& parameterName, const std::string& value);
  void logEventWithIntValueParameter(const std::string& eventName, const std::string& parameterName,
                                     int value);
  void logLevelProgression(LevelStatus status, LevelType type, int level, LevelFailReason reason);
  void logPowerUpUsage(PowerUpNames standard, const std::string& gameName);
  int64_t getRemoteLong(const std::string& key, int64_t defaultValue);
  bool getRemoteValuebool(const std::string& key, bool defaultValue);
  double getValueDouble(const std::string& key, double defaultValue);
  std::string getValueString(const std::string& key, const std::string& defaultValue);

  // --- the ad facade
  void ShowBanner(Placeholders placement, const std::string& subPlacement, int admobSize,
                  int admobPosition, int maxPosition, bool expandable);
  void showBigBanner(Placeholders placement, const std::string& subPlacement, int admobPosition,
                     int maxPosition);
  void hideBanner();
  void hideBigBanner();
  bool ShowInterestitial(Placeholders placement, const std::string& subPlacement, Callback closed);
  void showRewardedVideoAds(Placeholders placement, const std::string& subPlacement,
                            Callback completed, Callback failed);
  void showRVInter(Placeholders placement, const std::string& subPlacement, Callback completed,
                   Callback failed);
  bool isRewardedVideoAvailable(Placeholders placement, bool loadIfMissing);
  bool isInterestitialAvailable(Placeholders placement, bool loadIfMissing);
  bool isRewardedInterestitialAvailble();
  bool canShowDoubleBanners() const { return DoubleBannerAds; }
  bool canShowInterBecauseOfTimeCheck();
  void pauseOpenAdsTemporarily();
  void enableOpenAdsWhichWereTemporarilyPaused();
  bool getIfOpenAdsArePaused() const { return pauseOpenAds; }
  bool isOpenAdsPaused() const { return pauseOpenAds; }
  void setAdBreakCallBack(Callback callback, bool runOnlyOnce);
  void stopAdBreakLogic();
  bool checkForNoInternetDialog();
  bool checkForInternetOnly();
  void disableNoInternetDialog();
  bool getEnableNoInternetCheck();
  void setEnableNoInternetCheck(bool flag);
  bool ShowRateUsDialog(int level);
  void openReviewDialogByGoogle() { reviewRequested = true; }
  void setUserReviewValue(int value);
  int getUserReviewValue();
  void enabelRVInterAds();
  void _ShowAndroidToastMessage(const std::string& message);
  void handleBannersAfterAdSDKsInit();
  bool getShowMultipleOpenAds();
  // True (with the refusal logged for `what`) when the consent answer forbids ad requests.
  bool RefusedByConsent(const std::string& what);

  // --- the in-app update
  std::optional<platform::play::AppUpdateManager> appUpdateManager;
  std::optional<platform::play::AppUpdateInfo> appUpdateInfoResult;
  platform::play::AppUpdateOptions appUpdateOptions;
  void startCheckingForAnUpdate();
  engine::Routine CheckForUpdate();
  engine::Routine StartFlexibleUpdate();
  engine::Routine CompleteFlexibleUpdate();

  // --- event buffer
  void setBufferDataObjs(AdData event);
  void pushBufferData();
  bool AttributionReady();
  bool ShouldSendToDefault(const std::string& format);
  void LogGameStartTimeOfTheDay();

  // Seconds since the epoch now (UTC), as the SDK's times count.
  double UtcNowSeconds() const;

  // What the launch's summary reports.
  std::string splashEndReason;
  double splashEndTime = -1.0;  // unscaled seconds since launch
  std::string consentOutcome = "not asked";
  bool remoteConfigTaken = false;

  // A fail-safe timer of the start-up (consent, Firebase) is still running: start-up will move
  // on by itself when it runs out.
  bool failSafePending();

 private:
  engine::Routine SessionRoutine();
  engine::Routine ConsentFailSafe();
  engine::Routine FirebaseFailSafe(double seconds);
  engine::Routine PushBufferAfterDelay();
  engine::Routine ReleaseOpenAdPause();
  engine::Routine AdBreakRoutine(bool runOnlyOnce);
  void StartConsent();
  void SwitchOnByteBrewAndAppsFlyer();
  void DeliverSdkInfo();
  bool QualityPoor();
  void NotInitialisedStop();

  std::shared_ptr<engine::AsyncOperation> sceneSwitch_;
  engine::RoutineHandle consentFailSafe_{};
  engine::RoutineHandle firebaseFailSafe_{};
  engine::RoutineHandle pauseRelease_{};
  engine::RoutineHandle adBreak_{};
  engine::RoutineHandle updateCheck_{};
  Callback adBreakCallback_;
  Callback byteBrewRemoteFunction_;
  bool byteBrewRemotePassed_ = false;
  // "SDKInfo" still owed to Firebase (until analytics is ready) and to ByteBrew (until its
  // adapter is switched on and ByteBrew has initialised).
  bool sdkInfoForFirebase_ = false;
  bool sdkInfoForByteBrew_ = false;
  int sceneLoadedListener_ = -1;
};

}  // namespace sdk
