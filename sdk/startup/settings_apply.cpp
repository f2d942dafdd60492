// The placement configuration's settings apply: each row copies one member of Configs.Config
// (or of Configs.SimpleBanner / OpenAds.OpenAd) into the live setting of a service.
#include "engine/core/engine.h"
#include "engine/prefs/preferences_store.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/config/placeholder_reader.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/kavaro/service_settings.h"
#include "sdk/openads/open_ads_manager.h"

namespace sdk {

// Copies the settings of the placeholder found under ConfigName into the objects that hold them
// live, and changes nothing when there is no such placeholder. The fields are overwritten on each
// call, so a value set elsewhere lasts only until the next one.
void PlaceholderReader::ApplySettings(bool remote) {
  const Placeholder* configs = getPlceHolderObj(std::string_view(ConfigName));
  if (configs == nullptr) return;
  const AdType& c = configs->Config;
  // The instance may be absent; then only this block is skipped and the settings further down are
  // still applied.
  if (Kavaro* k = Kavaro::Instance().Get()) {
    k->EnableLogs = c.SDKEnableLogs;
    k->DoubleBannerAds = c.SDKDoubleBannerAds;
    k->EnableQualityControl = c.SDKEnableQualityControl;
    k->adTimerInter = c.SDK_adTimerInter;
    k->enableFirebaseLogs = c.SDKEnableFirebaseLogs;
    k->maxWaitToShowOpenAd = static_cast<float>(c.SDKmaxWaitToShowOpenAd);
    k->UserReviewLevelNo = c.UserReviewLevelNo;
    k->SamplingEnabled = c.SamplingEnabled;
    k->samplingRate = c.samplingRate;
    k->isTestModeEnabled = c.SDKTestMode;
    k->LogAFExtraEvents = c.LogAFExtraEvents;
    k->EnableAdBreak = c.SDKEnableAdBreak;
    k->AdBreakTimer = c.SDKAdBreakTimer;
    k->byPassCutomRateUsDialog = c.byPassCutomRateUsDialog;
    k->ShowAdmobOnMaxFailOver = c.ShowAdmobOnMaxFailOver;
    k->EnableForceUpdate = c.SDKEnableForceUpdate;
  }
  // Only a remote configuration reaches the stored preference, so a call with remote false leaves
  // the value of an earlier remote one in place. The flag is kept as the integer 1 or 0.
  if (remote) {
    engine::Engine::Current().prefs().SetInt("EnableNoInternetCheck",
                                             c.SDKEnableNoInternetCheck ? 1 : 0);
  }
  ServiceSettings& s = ServiceSettings::Current();
  s.EnableInAppReview = c.SDKEnableInAppReview;
  s.ReviewDialogType = c.ReviewDialogType;
  s.EnableQualityAdjuster = c.EnableQualityAdjuster;
  s.KeepCheckingQuality = c.KeepCheckingQuality;
  s.ChangeResolution = c.ChangeResolution;
  // This value comes from SimpleBanner of the same placeholder, not from its Config.
  s.AreExpandableBanner = configs->SimpleBanner.ExpandableBanner;
  FirebaseManager& fm = FirebaseManager::Instance();
  fm.logAdRequests = c.LogAdRequests;
  fm.logBannerAdData = c.LogBannerAdData;
  fm.EnableNativeAds = c.EnableNativeAds;
  fm.DisableSDKOnLowMemory = c.DisableSDKOnLowMemory;
  fm.SendRevDataToBB = c.SendRevDataToBB;
  fm.EnableNativeAdsRevenuePostBack = c.EnableNativeAdsRevenuePostBack;
  // The open-ad settings sit in a placeholder of their own, hence the second lookup; if either it
  // or the manager is missing, both flags keep their values.
  if (const Placeholder* open = getPlceHolderObj(std::string_view(OpenAdPlaceHolder))) {
    if (OpenAdsManager* oam = OpenAdsManager::Instance().Get()) {
      oam->preLoadOpenAd = open->OpenAd.PreLoadOpenAd;
      oam->ShowInterestitialOnResume = open->OpenAd.ShowInterestitialOnResume;
    }
  }
}

}  // namespace sdk
