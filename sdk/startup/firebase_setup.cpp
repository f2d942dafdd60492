// The analytics service's start-up steps that reach the other services: the dependency check,
// defaults, fetch and activation chain, and the remote apply that follows it (the placement
// configuration, the thresholds, the quality adjuster and the app-open start).
#include <cstdio>
#include <exception>
#include <map>

#include "engine/core/engine.h"
#include "engine/prefs/preferences_store.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/config/placeholder_reader.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/kavaro/service_settings.h"
#include "sdk/openads/open_ads_manager.h"
#include "sdk/quality/quality_adjuster.h"

namespace sdk {

namespace {

namespace fb = platform::firebase;

void Log(const std::string& m) {
  Kavaro::log(m);
}

// Uses %g, which drops trailing zeros: 8.0 becomes "8" and 0.25 stays "0.25".
std::string Short(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

const char* Bool(bool b) {
  return b ? "True" : "False";
}

// Can be null when there is no Kavaro component, so callers test the result before using it.
Kavaro* Sdk() {
  return Kavaro::Instance().Get();
}

}  // namespace

// Each step starts the next from its own callback: dependency check, defaults, fetch, activation,
// FetchComplete. The callbacks hold a plain `this`, so the manager has to outlive the whole chain.
void FirebaseManager::StartRemoteChain(bool wasInternetOff) {
  // The continuation runs on the thread that completes the check: it only fills the defaults
  // and registers them; everything else continues on the main thread.
  fb::FirebaseApp::CheckAndFixDependenciesAsync(
      platform::Callback<fb::DependencyStatus>([this, wasInternetOff](fb::DependencyStatus s) {
        if (s != fb::DependencyStatus::Available) {
          Log("Could not resolve all Firebase dependencies: " + std::string(fb::ToString(s)));
          // A failed check ends the chain here, so the app-open logic is started from this branch;
          // the remote apply that would otherwise start it is not reached.
          if (Kavaro* k = Sdk()) k->StartOpenAdLogic("Call from Default");
          return;
        }
        defaults = Defaults{{"LTVjson_Android", LTVjson}, {"AdsConfig", AdsJson}};
        callFirebaseCustomDefaults();
        // Copied after callFirebaseCustomDefaults, so that whatever `defaults` holds by then is
        // registered too.
        std::map<std::string, std::string> registered(defaults->begin(), defaults->end());
        fb::FirebaseRemoteConfig::SetDefaultsAsync(
            registered, platform::Callback<>([this, wasInternetOff] {
              // Raised once the defaults are registered and before the fetch. The revenue ledger
              // sends its threshold events only while this flag is set.
              _FirebaseOkToUse = true;
              Log("Firebase is ready");
              // The cache age is in seconds: 12 * 3600 = 43200, or 12 hours. Fetched values
              // younger than that are reused without asking the server again.
              fb::FirebaseRemoteConfig::FetchAsync(
                  12 * 3600.0,
                  platform::Callback<fb::LastFetchStatus>(
                      [this, wasInternetOff](fb::LastFetchStatus status) {
                        // Activation follows whatever the fetch answered. FetchComplete gets the
                        // fetch status, while the result of the activation itself is ignored.
                        fb::FirebaseRemoteConfig::ActivateAsync(
                            platform::Callback<bool>([this, status, wasInternetOff](bool) {
                              FetchComplete(status);
                              if (wasInternetOff) {
                                if (auto* o = OpenAdsManager::Instance().Get()) {
                                  o->InitSDKManually = true;
                                }
                              }
                            }));
                      }));
            }));
      }));
}

// Applies the activated values in a fixed order: placements, thresholds, stored switches, the
// game's own values, test ad units, quality, and last the app-open start. One handler surrounds it
// all, so an exception in a step skips the steps after it; the quality step has its own handler
// and cannot hold back the app-open start.
void FirebaseManager::setUpSDKAfterFBInit() {
  Kavaro* k = Sdk();
  if (k == nullptr) return;
  try {
    AdsJson = fb::FirebaseRemoteConfig::GetValue("AdsConfig").StringValue();
    PlaceholderReader& reader = PlaceholderReader::Instance();
    if (AdsJson.size() > 50) {
      // GetValue also answers with the registered default, so the source is what tells a served
      // document from the one the app set itself.
      const bool served = fb::FirebaseRemoteConfig::GetValue("AdsConfig").Source() ==
                          fb::ConfigValue::ValueSource::RemoteValue;
      // The reader call stands first because && stops at the first false: a default document is
      // still handed to the reader, but remoteConfigTaken becomes true only for a served one that
      // the reader accepted.
      k->remoteConfigTaken = reader.setRemoteJson(AdsJson) && served;
    } else {
      // Too short to be a placement document: it is not handed over, and the shipped one stays.
      Kavaro::log("Failed to Read Placeholder Json from Remote");
    }
    // Runs on both branches, with whichever document the reader holds at this point.
    reader.ApplySettings(true);
    const std::string ltv = fb::FirebaseRemoteConfig::GetValue("LTVjson_Android").StringValue();
    std::string error;
    if (ReadLtv(ltv, {}, error)) {
      // Taken over only after ReadLtv accepted the text, so an unusable document does not replace
      // the one in use.
      LTVjson = ltv;
    } else {
      Log("LTVjson_Android is not usable, keeping the thresholds: " + error);
    }
    engine::PreferencesStore& prefs = engine::Engine::Current().prefs();
    // A document without a "Configs" entry counts as the check being off, and 0 is stored for it.
    const bool check =
        reader.getPlceHolderObj(std::string_view("Configs")) != nullptr &&
        reader.getPlceHolderObj(std::string_view("Configs"))->Config.SDKEnableNoInternetCheck;
    // Kavaro::getEnableNoInternetCheck reads this key. Being stored, the switch also holds on a
    // later launch that starts offline and fetches nothing.
    prefs.SetInt("EnableNoInternetCheck", check ? 1 : 0);
    prefs.Save();
    // The game's hook comes after the placements and thresholds are applied and before the summary
    // is logged, so the log shows any setting the hook changed.
    if (setGameLogicRemoteValuesFuntion) setGameLogicRemoteValuesFuntion();
    const ServiceSettings& s = ServiceSettings::Current();
    const OpenAdsManager* oam = OpenAdsManager::Instance().Get();
    Log(std::string("FirebaseFetchData RM :Complete: EnableLogs:") + Bool(k->EnableLogs) +
        " TestMode:" + Bool(k->isTestModeEnabled) + " MoreBanner: " + Bool(k->DoubleBannerAds) +
        " QC: " + Bool(k->EnableQualityControl) + " AdTimer: " + std::to_string(k->adTimerInter) +
        "S enableFirebaseLogs:" + Bool(k->enableFirebaseLogs) + " maxWaitToShowOpenAd:" +
        Short(k->maxWaitToShowOpenAd) + " EnableReview:" + Bool(s.EnableInAppReview) +
        " UserReviewLevelNo:" + std::to_string(k->UserReviewLevelNo) +
        " ForceUpdate:" + Bool(k->EnableForceUpdate) + " EnableNoInternetCheck:" + Bool(check) +
        " logAdRequests:" + Bool(logAdRequests) + " logBannerAdData:" + Bool(logBannerAdData) +
        " EnableAdBreak:" + Bool(k->EnableAdBreak) + " AdBreakTimer:" +
        std::to_string(k->AdBreakTimer) + " ByPassDialog:" + Bool(k->byPassCutomRateUsDialog) +
        " LogExEventstraAf:" + Bool(k->LogAFExtraEvents) + " RDType:" +
        std::to_string(s.ReviewDialogType) + " ExpBanner:" + Bool(s.AreExpandableBanner) +
        " PreloadOA:" + Bool(oam != nullptr && oam->preLoadOpenAd) +
        " InterOnResume:" + Bool(oam != nullptr && oam->ShowInterestitialOnResume) +
        " OAMaxWaitTime:" + Short(k->maxWaitToShowOpenAd) + " Adjuster:" +
        Bool(s.EnableQualityAdjuster) + " AdjusterKeepCheckinfg:" + Bool(s.KeepCheckingQuality) +
        " ChangeResolution:" + Bool(s.ChangeResolution) +
        " DisableSDK:" + Bool(DisableSDKOnLowMemory) + " SendRevDataToBB:" + Bool(SendRevDataToBB) +
        " ShowAdmobOnMaxFailOver:" + Bool(k->ShowAdmobOnMaxFailOver) +
        " EnableNativeAdsRevenuePostBack:" + Bool(EnableNativeAdsRevenuePostBack) +
        " SamplingEnabled:" + Bool(k->SamplingEnabled) + "SamplingRate:" + Short(k->samplingRate));
    // Has to follow ApplySettings and come before StartOpenAdLogic: the test units replace
    // whatever ids are set by now, and the app-open start must already find its test id.
    if (k->isTestModeEnabled) {
      k->AdmobBannerID = k->AdmobBigBannerID = "ca-app-pub-3940256099942544/6300978111";
      k->AdmobOpenAdID = "ca-app-pub-3940256099942544/3419835294";
      k->AdmobInterID = "ca-app-pub-3940256099942544/1033173712";
      k->AdmobRVideoID = "ca-app-pub-3940256099942544/5224354917";
      k->AdmobRVInterID = "ca-app-pub-3940256099942544/5354046379";
    }
    if (s.EnableQualityAdjuster) {
      if (QualityAdjuster* q = QualityAdjuster::Instance().Get()) {
        try {
          q->AdjustQualitySettings("FirebaseManager");
          Log("Quality Adjuster has Started.");
        } catch (const std::exception& e) {
          Log(std::string("Error in Setting Quality : ") + e.what());
        }
      } else {
        Log("Quality Adjuster Instance is Null.");
      }
    } else {
      Log("Quality Adjuster is Disabled.");
    }
    // Moving the last show back by one interval makes the interval count as already waited. With
    // adTimerInter 30 and a last show at 1000, the field becomes 970, and at 1001 the elapsed time
    // is 31, which passes canShowInterBecauseOfTimeCheck.
    k->lastAdShownTime -= static_cast<double>(k->adTimerInter);
    k->LogGameStartTimeOfTheDay();
    k->StartOpenAdLogic("Call from Default");
  } catch (const std::exception& e) {
    Log(std::string("Exception in the remote apply: ") + e.what());
  }
}

}  // namespace sdk
