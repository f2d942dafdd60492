#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/settings/screen.h"

namespace sdk {

struct ServiceSettings;

// Picks the graphics quality at run time from free memory and frame rate, keeps lowering it
// while the game runs, halves the resolution while the frame rate stays well below target and
// saves battery when it runs low. One instance lives for the whole run. Its switches
// (EnableQualityAdjuster, KeepCheckingQuality, ChangeResolution) and the level last applied
// live in the launch's ServiceSettings, where the placement configuration writes them before
// the instance may exist. Every decision is a `quality` trace record.
class QualityAdjuster : public engine::Component {
 public:
  enum class DeviceQualityLevel : int32_t {
    Poor = 1,
    Low = 2,
    Medium = 3,
    High = 4,
    UltraHigh = 5,
    UnDefined = 6
  };

  static engine::Handle<QualityAdjuster>& Instance();

  // --- scene values
  float checkInterval = 45.0f;  // seconds between periodic checks
  int minTargetFrameRate = 30;
  int PoorMemoryThreshold = 500;  // MB
  int lowMemoryThreshold = 1000;
  int mediumMemoryThreshold = 2000;
  int highMemoryThreshold = 3000;

  // --- state
  DeviceQualityLevel CurrentQuality = DeviceQualityLevel::UnDefined;
  int32_t totalMemory = 0;      // MB
  int64_t usedMemory = 0;       // MB
  int64_t availableMemory = 0;  // MB
  float lastCheckTime = 0.0f;
  int width = 0;
  int height = 0;
  int averageFrameRate = 31;
  bool isBatteryLow = false;
  bool DoOnce = false;
  float deviceTemp = 0.0f;
  std::function<void(DeviceQualityLevel)> QualityChaged;
  std::function<void(bool)> ResolutionChanged;
  bool iscalled = false;
  bool lowResolution = false;

  // The switches, read where the configuration writes them.
  bool EnableQualityAdjuster() const;
  bool KeepCheckingQuality() const;
  bool ChangeResolution() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void AdjustQualitySettings(const std::string& caller);
  void SetPoorQuality();
  void SetLowQuality();
  void SetMediumQuality();
  void SetHighQuality();
  void SetUltraQuality();
  DeviceQualityLevel getDeviceQuality() const { return CurrentQuality; }
  void CheckQualityAgain() { DoOnce = false; }
  void resetCustomActionCallBack() { iscalled = false; }
  void CheckBatteryStatus();
  void EnableBatterySavingMode();
  // Gives back what battery saving took (target frame rate, resolution, audio); nothing when
  // saving is not on.
  void EndBatterySavingMode();
  void AdjustDynamicResolution();
  int64_t GetFreeRAM();
  float GetDeviceTemperature();
  void setFirebaseEvent(const std::string& eventName, int64_t freeMemory);
  static void log(const std::string& msg);

 private:
  void Apply(DeviceQualityLevel level);
  void OnLowMemory();
  void Subscribe();
  void Unsubscribe();

  // What battery saving took away, while it is on.
  struct Saved {
    int targetFrameRate;
    engine::Resolution resolution;
    bool resolutionAndAudioTaken;
    bool audioPaused;
    float volume;
  };
  std::optional<Saved> saved_;
  int lowMemoryListener_ = 0;
  std::string reason_;  // why the level being applied was chosen, for the trace
};

std::string_view ToString(QualityAdjuster::DeviceQualityLevel level);

}  // namespace sdk
