#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "platform/admob/admob.h"
#include "platform/max/max.h"

namespace sdk {

// Starts the ad networks the placement configuration names after the SDK's hand-over, decides
// when the splash ends (the launch app-open ad, or at once), and serves app-open ads when the
// app returns from the background.
class OpenAdsManager : public engine::Component {
 public:
  static engine::Handle<OpenAdsManager>& Instance();

  bool MaxSDKInitted = false;
  bool AdmobSDKInitted = false;
  bool AdLoadCallSentForMax = false;
  bool AdLoadCallSentForAdmob = false;
  bool StartOpenAdLogic = false;
  bool InitSDKManually = false;
  bool shouldSetMainMenu = false;
  std::string menuCallingPlace = "Default";
  bool mainMenuSet = false;
  bool isStartOpenAd = false;
  bool ShowOpenAd = false;
  bool TimerOverForOpenAdToShow = false;
  bool isShowingOpenAd = false;
  bool preLoadOpenAd = false;
  bool ShowInterestitialOnResume = false;
  bool loadOpenAdsForPreloading = false;
  int OpenAdFailedCounter = 0;
  bool showBanner = false;
  bool showBigBanner = false;
  bool logOnce = false;
  int appOpenAdsShown = 0;  // displayed in this launch

  void Awake() override;
  void Update() override;

  // The splash still waits for the app-open ad's time-out, or its end is asked for and not yet
  // carried out: the splash will move on by itself.
  bool failSafePending();

  void InitMaxSDK();
  void InitAdmobSDK();
  void LoadOpenAds(bool isStartUpOpenAd);
  void showOpenAds();
  void checkForOpenAdsOnStateChanged(bool focus);
  bool shouldShowOpenAdOnAppStateChanged();
  void loadIntersAndRVs();
  // The resume path waits 1 second before deciding on the AppLovin MAX path.
  void ResumeAfterDelay();

 private:
  engine::Routine MaxWaitTimer();
  engine::Routine ShortMenuTimer();
  engine::Routine ResumeRoutine();
  void OnMaxInitialized();
  void OnAdmobInitialized();
  void SendStartTime();
  void EndSplash(const std::string& reason);
  void StopMaxWait();
  bool OnSplash() const;
  void HideBackdrop();
  void ShowBackdrop();
  void HideBannersForAd();
  void ReshowMarkedBanners();
  void OnOpenAdLoaded();
  void OnOpenAdLoadFailed(const std::string& message, bool admob);
  void OnOpenAdClosed(bool admob);
  void OnOpenAdFailedToShow(const std::string& message, bool admob);
  void RegisterMaxAppOpenCallbacks();
  void RegisterAdmobEvents();
  void MaxPaid(const platform::max::AdInfo& info);
  void AdmobPaid(const platform::admob::AdValue& value);
  void Preload(bool counted);

  std::shared_ptr<platform::admob::AppOpenAd> appOpenAd_;
  engine::RoutineHandle maxWaitTimer_{};
  engine::RoutineHandle shortMenuTimer_{};
  engine::RoutineHandle resumeTimer_{};
  bool maxCallbacksRegistered_ = false;
};

}  // namespace sdk
