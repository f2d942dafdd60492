#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/admob/admob.h"
#include "platform/firebase/firebase.h"
#include "platform/max/max.h"
#include "sdk/core/analytics_enums.h"
#include "sdk/core/paid_impression.h"
#include "sdk/core/placeholders.h"

namespace sdk {

// The SDK's analytics and remote-configuration service: starts Firebase after consent,
// registers the remote defaults, fetches and activates remote values, hands the remote
// placement configuration over, applies the settings, keeps the one-day revenue thresholds, and
// offers the event and remote-value operations (and the ad and progression loggers). A plain
// object, one per launch.
class FirebaseManager {
 public:
  using AdFormats = sdk::AdFormats;
  using AdStatus = sdk::AdStatus;
  using LevelType = sdk::LevelType;
  using LevelStatus = sdk::LevelStatus;
  using LevelFailReason = sdk::LevelFailReason;
  using PowerUpNames = sdk::PowerUpNames;
  // A parameter value of logEventWithParameter, typed as it was given.
  using ParamValue =
      std::variant<std::monostate, std::string, int32_t, int64_t, float, double, bool>;
  using Defaults = std::vector<std::pair<std::string, std::string>>;

  static FirebaseManager& Instance();

  std::optional<Defaults> defaults;
  std::function<void(Defaults&)> customRemoteValuesFuntion;
  std::function<void()> setGameLogicRemoteValuesFuntion;
  bool _FirebaseOkToUse = false;
  int currentLevelNumber = -1;
  std::string currentLevelType = "Default";
  std::string currentLevelStatus = "Default";
  bool logAdRequests = false;
  bool logBannerAdData = false;
  bool canCallStartUpScene = true;
  std::string AdsJson;
  bool EnableNativeAds = false;
  bool DisableSDKOnLowMemory = false;
  bool SendRevDataToBB = false;
  bool EnableNativeAdsRevenuePostBack = true;
  std::string LTVjson;
  double LtvDay1Top10 = 0, LtvDay1Top20 = 0, LtvDay1Top30 = 0, LtvDay1Top40 = 0, LtvDay1Top50 = 0;

  FirebaseManager();

  // --- start-up and configuration
  void InitializeFirebase(bool WasInternetOff);
  void setFirebaseRemoteValuesGameLogicFN(std::function<void(Defaults&)> custom,
                                          std::function<void()> gameLogic);
  void callFirebaseCustomDefaults();
  void FetchComplete(platform::firebase::LastFetchStatus status);
  void setUpSDKAfterFBInit();
  void loadLTVData();
  void setLTVandJsonData();
  bool isFirebaseOkToUse() const { return _FirebaseOkToUse; }
  bool isQualityPoor();
  bool shouldShowOpenAdsOnStartUpBasedOnSessionNumber();
  void updateSessionNumber();

  // --- generic events
  void logEvent(const std::string& eventName);
  void logEventWithIntValueParameter(const std::string& eventName, const std::string& parameterName,
                                     int32_t parameterValue);
  void LogEventWithStringValueParameter(const std::string& eventName,
                                        const std::string& parameterName,
                                        const std::string& parameterValue);
  void logEventWithParameter(const std::string& eventName,
                             const std::vector<std::pair<std::string, ParamValue>>& param);
  // The same event as LogEventWithStringValueParameter, to Firebase only (not offered to the
  // ByteBrew adapter).
  void LogEventWithStringValueParameterToFirebase(const std::string& eventName,
                                                  const std::string& parameterName,
                                                  const std::string& parameterValue);

  // --- remote values
  int64_t GetRemoteLong(const std::string& key, int64_t defaultValue);
  bool GetRemoteValueBool(const std::string& key, bool defaultValue);
  double GetRemoteValueDouble(const std::string& key, double defaultValue);
  std::string GetRemoteValueString(const std::string& key, const std::string& defaultValue);

  // --- ad and progression events
  void logAdmobData(AdStatus adStatus, AdFormats adFormat, Placeholders placeholderName,
                    const std::string& subPlaceholder,
                    const std::optional<platform::admob::AdValue>& admobData);
  void logMaxAdData(AdStatus adStatus, AdFormats adFormat, Placeholders placeholderName,
                    const std::string& subPlaceholder,
                    const std::optional<platform::max::AdInfo>& maxAdData);
  void LogAdShowRequestedData(AdFormats adFormat, Placeholders placeholderName,
                              const std::string& subPlaceholder, const std::string& AdPlatform);
  void logLevelProgression(LevelStatus levelStatus, LevelType levelType, int32_t LevelNumber,
                           LevelFailReason levelFailReason);
  void logPowerUpUsage(PowerUpNames powerUpNameStandardized,
                       const std::string& powerUpNameAsPerGame);
  // A paid impression's events, as the revenue ledger hands them over: ByteBrew's first, then
  // (after the ledger's campaign count) Firebase's.
  void LogPaidToByteBrew(const PaidImpression& paid);
  void LogPaidToFirebase(const PaidImpression& paid);
  // The formats the campaign counter counts (interstitials and both rewarded formats), and its
  // "AdsWatched_<counter>" event.
  static bool IsCampaignFormat(AdFormats adFormat);
  void LogCampaignEvent(AdFormats adFormat, int counter, double revenue);
  // The AppLovin MAX managers' paid-impression event.
  void logMaxImpression(const platform::max::AdInfo& info);

  // The default one-day revenue thresholds document.
  static const char* DefaultLtvJson();

  // Events each service was handed in this launch (for the summary).
  int firebaseEventsSent = 0;

 private:
  void StartRemoteChain(bool wasInternetOff);
  using Thresholds = std::array<double, 5>;  // Top10 ... Top50
  // The thresholds a document gives over `held`; none (with the reason) when it is unusable.
  static std::optional<Thresholds> ReadLtv(const std::string& text, const Thresholds& held,
                                           std::string& error);
  bool ParseLtv(const std::string& text, std::string& error);
  void SendAdmobEvent(AdStatus adStatus, AdFormats adFormat, Placeholders placeholderName,
                      const std::string& subPlaceholder,
                      const std::optional<platform::admob::AdValue>& admobData, double usd);
  void SendMaxEvent(AdStatus adStatus, AdFormats adFormat, Placeholders placeholderName,
                    const std::string& subPlaceholder,
                    const std::optional<platform::max::AdInfo>& maxAdData);
  void PaidException(const PaidImpression& paid, const std::exception& e);
  std::string CurrentDay() const;
  void SendToFirebase(const std::string& name, const std::vector<platform::Param>& params);
  void StringEventToFirebase(const std::string& eventName, const std::string& parameterName,
                             const std::string& parameterValue);
};

}  // namespace sdk
