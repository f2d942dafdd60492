#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "platform/admob/admob.h"
#include "platform/max/max.h"
#include "sdk/core/analytics_enums.h"

namespace sdk {

// The SDK's adapter to ByteBrew: copies of the analytics service's events become ByteBrew
// custom, progression and ad events; it times levels and counts the full-screen ads paid during
// them, and fetches ByteBrew's remote values with retries.
class ByteBrewHelper : public engine::Component {
 public:
  static engine::Handle<ByteBrewHelper>& Instance();

  int totalInterestitialAds = 0;
  int totalRewardedVideoAds = 0;
  int currentLevelNumber = -1;
  std::string currentLevelType = "Default";
  std::string currentLevelStatus = "Default";
  double LevelStartTime = 0.0;  // seconds of the local clock (NowSeconds)
  int retryCounter = 0;
  std::function<void()> customRemoteValuesMethod;

  void Awake() override;
  void Start() override;

  void logEvent(const std::string& eventName);
  void logCustomEvent(const std::string& eventName, const std::string& parameterName,
                      const std::string& parameterValue);
  void logLevelProgression(LevelStatus status, LevelType type, int level, LevelFailReason reason);
  void logMaxAdData(AdStatus status, AdFormats format, const std::string& placement,
                    const std::string& subPlaceholder,
                    const std::optional<platform::max::AdInfo>& info);
  void logAdmobData(AdStatus status, AdFormats format, const std::string& placement,
                    const std::string& subPlaceholder,
                    const std::optional<platform::admob::AdValue>& value);
  void LogAdShowRequestedData(AdFormats format, const std::string& placement,
                              const std::string& subPlaceholder, const std::string& platform);
  void logPowerUpUsage(PowerUpNames standard, const std::string& gameName);
  void setRemoteConfigOnSuccess(std::function<void()> callback);

  bool isByteBrewInitialized();
  void AdWatched(AdFormats format);
  void ResetAds();
  void fetchByteBrewRemoteConfig();
  double TimeTakenInSeconds() const;
  static void log(const std::string& message);
  // Seconds of the local clock now, as level times count.
  static double NowSeconds();

 private:
  bool SwitchOn(const char* operation);
  void TrackAdEvent(AdFormats format, const std::string& placement);
  engine::Routine RetryConfig();
  engine::RoutineHandle CR_retryConfig{};
};

}  // namespace sdk
