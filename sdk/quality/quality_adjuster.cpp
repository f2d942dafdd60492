/*
 * Chooses a graphics level from free memory and measured frame rate and writes it into the
 * engine's quality and application settings. Update drives the work: a periodic check and a
 * one-time setup both go through AdjustQualitySettings, whose choice Apply puts in force, traces
 * and passes to the callback. That route only steps down from UnDefined, so memory that recovers
 * later does not raise the level again. Update also starts a repeating battery check and a
 * low-memory listener. While isBatteryLow is set AdjustQualitySettings returns at once, and saved_
 * holds what battery saving must give back.
 */
#include "sdk/quality/quality_adjuster.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/launch_instance.h"
#include "engine/device/device_info.h"
#include "engine/settings/application_settings.h"
#include "engine/settings/quality_settings.h"
#include "engine/settings/screen.h"
#include "platform/android/android.h"
#include "platform/firebase/firebase.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/kavaro/service_settings.h"

namespace sdk {

namespace {

using Level = QualityAdjuster::DeviceQualityLevel;
using engine::AnisotropicFiltering;
using engine::ShadowQuality;
using engine::ShadowResolution;

// What one level applies; an empty optional leaves that setting as it is.
struct LevelSettings {
  ShadowQuality shadows;
  // Empty for Poor and Low, which disable shadows altogether.
  std::optional<ShadowResolution> shadowResolution;
  float shadowDistance;
  float shadowNearPlaneOffset;
  int shadowCascades;
  // An empty limit carries over from the level before: High sets 1 and Medium sets nothing, so a
  // step from High to Medium keeps 1.
  std::optional<int> mipmapLimit;
  AnisotropicFiltering anisotropic;
  int antiAliasing;
  int targetFrameRate;
};

// The rows are function-local statics, built once, so the returned reference stays valid after the
// call. Their initialisers are positional: a member added to LevelSettings or moved within it must
// be matched in all five rows.
const LevelSettings& SettingsOf(Level level) {
  static const LevelSettings kPoor{
      ShadowQuality::Disable, std::nullopt, 0, 0, 0, 3, AnisotropicFiltering::Disable, 0, 30};
  // Differs from Poor only in the mipmap limit, which it leaves as found.
  static const LevelSettings kLow{ShadowQuality::Disable,
                                  std::nullopt,
                                  0,
                                  0,
                                  0,
                                  std::nullopt,
                                  AnisotropicFiltering::Disable,
                                  0,
                                  30};
  static const LevelSettings kMedium{
      ShadowQuality::All, ShadowResolution::Medium,          10, 1, 2,
      std::nullopt,       AnisotropicFiltering::ForceEnable, 0,  45};
  static const LevelSettings kHigh{ShadowQuality::All,
                                   ShadowResolution::High,
                                   20,
                                   0.5f,
                                   2,
                                   1,
                                   AnisotropicFiltering::ForceEnable,
                                   2,
                                   60};
  static const LevelSettings kUltra{
      ShadowQuality::All, ShadowResolution::VeryHigh,        30, 0.1f, 4,
      std::nullopt,       AnisotropicFiltering::ForceEnable, 2,  60};
  switch (level) {
    case Level::Poor:
      return kPoor;
    case Level::Low:
      return kLow;
    case Level::Medium:
      return kMedium;
    case Level::High:
      return kHigh;
    // Takes UltraHigh and would take UnDefined too; the Set methods pass only the five real
    // levels.
    default:
      return kUltra;
  }
}

ServiceSettings& Settings() {
  return ServiceSettings::Current();
}

// Does nothing while tracing is off, though the caller has built the fields by then. As a free
// function it has no component to ask for the engine and uses the current one.
void Record(engine::Trace::Fields fields) {
  engine::Engine& e = engine::Engine::Current();
  if (e.trace().enabled()) e.trace().Record("quality", std::move(fields));
}

std::string Str(int64_t v) {
  return std::to_string(v);
}

}  // namespace

std::string_view ToString(QualityAdjuster::DeviceQualityLevel level) {
  switch (level) {
    case Level::Poor:
      return "Poor";
    case Level::Low:
      return "Low";
    case Level::Medium:
      return "Medium";
    case Level::High:
      return "High";
    case Level::UltraHigh:
      return "UltraHigh";
    case Level::UnDefined:
      return "UnDefined";
  }
  // Reached only by a number outside the enum, for instance a cast from 0.
  return "?";
}

engine::Handle<QualityAdjuster>& QualityAdjuster::Instance() {
  return engine::LaunchInstanceOrFind<QualityAdjuster>();
}

bool QualityAdjuster::EnableQualityAdjuster() const {
  return Settings().EnableQualityAdjuster;
}
bool QualityAdjuster::KeepCheckingQuality() const {
  return Settings().KeepCheckingQuality;
}
bool QualityAdjuster::ChangeResolution() const {
  return Settings().ChangeResolution;
}

void QualityAdjuster::log(const std::string& msg) {
  Kavaro::log("Quality Adjuster:: " + msg);
}

// Keeps one instance per launch: the first to wake registers itself and survives scene changes,
// and a later one destroys its own game object before it can take over the slot.
void QualityAdjuster::Awake() {
  auto& instance = engine::LaunchInstance<QualityAdjuster>();
  if (instance && instance.Get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  engine().DontDestroyOnLoad(gameObject());
}

// Takes the full screen size once. Both resolution halving and battery saving divide these stored
// numbers, not the current size, so repeated halving stays at one half: 1080x2400 gives 540x1200
// each time.
void QualityAdjuster::Start() {
  const engine::Resolution& r = engine().State<engine::Screen>().currentResolution;
  width = r.width;
  height = r.height;
}

// A duplicate destroyed in Awake passes through here as well; its listener id is still 0, so
// nothing is removed.
void QualityAdjuster::OnDestroy() {
  Unsubscribe();
}

void QualityAdjuster::Update() {
  if (!EnableQualityAdjuster() || !KeepCheckingQuality()) return;
  const engine::Time& t = engine().time();
  // lastCheckTime starts at 0, so with the default interval the first periodic check comes after
  // 45 seconds.
  if (t.time - lastCheckTime > checkInterval) {
    // Real frames: a slowed or paused game (time scale below 1) runs no faster than it is.
    if (t.smoothUnscaledDeltaTime > 0.0f) {
      // Rounds to whole frames: a smoothed delta of 0.04 s gives 25. A zero delta is skipped
      // above, which avoids the division and keeps the previous average.
      averageFrameRate = static_cast<int>(std::nearbyint(1.0 / t.smoothUnscaledDeltaTime));
    }
    log("Average FPS: " + std::to_string(averageFrameRate));
    AdjustQualitySettings("IntervalCheckUpdated");
    lastCheckTime = static_cast<float>(t.time);
  }
  // Runs on the first enabled frame and again after CheckQualityAgain clears DoOnce. The average
  // is normally still its initial 31 on the first pass, just above the default minimum of 30, so
  // memory alone decides the starting level.
  if (!DoOnce) {
    DoOnce = true;
    AdjustQualitySettings("DoOnceUpdate");
    // Cancelling first keeps a repeated setup from stacking a second 70-second repeat on the
    // running one.
    CancelInvoke("CheckBatteryStatus");
    InvokeRepeating("CheckBatteryStatus", 0.0f, 70.0f);
    Subscribe();
  }
  // Hands the current level to a callback that was assigned after the level had been applied.
  // Apply reports changes by itself, so this happens once until resetCustomActionCallBack clears
  // iscalled.
  if (QualityChaged && !iscalled) {
    iscalled = true;
    QualityChaged(CurrentQuality);
  }
}

// Measures memory, then tests the bands from poorest to richest, each only if the current level
// lies above it. With the default thresholds, 1500 MB takes UnDefined to Medium; a later reading
// of 2500 MB matches no branch, and Medium stays.
void QualityAdjuster::AdjustQualitySettings(const std::string& caller) {
  if (isBatteryLow) return;
  const auto& info = engine().State<engine::DeviceInfo>();
  totalMemory = info.systemMemorySize;
  // Bytes to megabytes, the unit of the thresholds.
  usedMemory = info.managedHeapBytes / 1048576;
  availableMemory = totalMemory - usedMemory;
  log("Total Memory: " + Str(totalMemory) + " Used Memory: " + Str(usedMemory) +
      " Available Memory: " + Str(availableMemory) + " Caller: " + caller);
  const int64_t free = GetFreeRAM();
  // The system's own figure replaces the estimate logged above; -1 means the query failed and the
  // estimate is used after all.
  availableMemory = free == -1 ? totalMemory - usedMemory : free;
  // Kept and logged; no branch below depends on it.
  deviceTemp = GetDeviceTemperature();
  log("Device Actual Total Memory is " + Str(totalMemory) + " and used memory is " +
      Str(usedMemory) + " and Available Memory is " + Str(availableMemory) + " Temprature is " +
      fmt::format("{:g}", deviceTemp) + " and Current Quality is " +
      std::string(ToString(CurrentQuality)) + " and ChangeResolution value " +
      (ChangeResolution() ? "True" : "False"));

  const int64_t m = availableMemory;
  // Taken before any Set method runs, because Apply overwrites CurrentQuality.
  const Level q = CurrentQuality;
  const bool fpsOk = averageFrameRate >= minTargetFrameRate;
  // Builds the text that Apply writes to the trace: the caller first, then the threshold that was
  // crossed.
  reason_ = caller;
  std::string event;
  if (m < PoorMemoryThreshold && q != Level::Poor) {
    reason_ += ": free memory below " + Str(PoorMemoryThreshold) + " MB";
    SetPoorQuality();
    event = "PoorQuality";
  } else {
    const bool lowByMemory = m >= PoorMemoryThreshold && m < lowMemoryThreshold;
    // A poor frame rate is enough by itself: 2500 MB free at 25 frames per second takes High
    // straight to Low. Memory under the Poor threshold cannot lift a device that is already Poor,
    // since Poor is excluded here.
    if ((lowByMemory || !fpsOk) && q != Level::Poor && q != Level::Low) {
      reason_ += lowByMemory ? ": free memory below " + Str(lowMemoryThreshold) + " MB"
                             : ": frame rate below " + Str(minTargetFrameRate);
      SetLowQuality();
      event = "LowQuality";
    }
  }
  // A drop to Poor or Low ends the pass here, so the bands below never act on the outdated level
  // in q.
  if (!event.empty()) {
    setFirebaseEvent(event, m);
    log(std::string("Applying ") + (event == "PoorQuality" ? "poor" : "low") +
        "-quality settings due to low memory " + Str(m) + " or FPS drop " + Str(averageFrameRate) +
        ".");
    AdjustDynamicResolution();
    return;
  }
  // UnDefined counts as higher than every real level, which lets the first pass settle on any
  // band.
  const bool fromHigher = q == Level::High || q == Level::UltraHigh || q == Level::UnDefined;
  if (m >= lowMemoryThreshold && m < mediumMemoryThreshold && fromHigher) {
    reason_ += ": free memory below " + Str(mediumMemoryThreshold) + " MB";
    SetMediumQuality();
    setFirebaseEvent("MedQuality", m);
    log("Applying medium-quality settings.");
  } else if (m >= mediumMemoryThreshold && m < highMemoryThreshold &&
             (q == Level::UltraHigh || q == Level::UnDefined)) {
    reason_ += ": free memory below " + Str(highMemoryThreshold) + " MB";
    SetHighQuality();
    setFirebaseEvent("HighQuality", m);
    log("Applying high-quality settings.");
  } else if (m >= highMemoryThreshold && q == Level::UnDefined) {
    reason_ += ": free memory of " + Str(highMemoryThreshold) + " MB or more";
    SetUltraQuality();
    setFirebaseEvent("UltraQuality", m);
    log("Applying ultra-quality settings.");
  } else {
    log("Quality Settings Remains Unchanged to " + std::string(ToString(q)) +
        " with Change Resolution Value " + (ChangeResolution() ? "True" : "False"));
    Record({{"change", "none"},
            {"level", ToString(q)},
            {"reason", caller},
            {"availableMemory", m},
            {"averageFrameRate", averageFrameRate}});
  }
}

// Puts one level in force. CurrentQuality and the copy in ServiceSettings are written before the
// callback runs, so a listener that asks for the level gets the new one. The trace reads most
// values back from the engine, which shows what is in force even where the level left a setting
// alone.
void QualityAdjuster::Apply(Level level) {
  const LevelSettings& s = SettingsOf(level);
  engine::Engine& e = engine();
  auto& qs = e.State<engine::QualitySettings>();
  qs.SetShadows(s.shadows);
  if (s.shadowResolution) qs.SetShadowResolution(*s.shadowResolution);
  qs.SetShadowDistance(s.shadowDistance);
  qs.SetShadowNearPlaneOffset(s.shadowNearPlaneOffset);
  qs.SetShadowCascades(s.shadowCascades);
  if (s.mipmapLimit) qs.SetGlobalTextureMipmapLimit(*s.mipmapLimit);
  qs.SetAnisotropicFiltering(s.anisotropic);
  qs.SetAntiAliasing(s.antiAliasing);
  qs.SetVSyncCount(0);
  e.State<engine::ApplicationSettings>().targetFrameRate = s.targetFrameRate;
  CurrentQuality = level;
  Settings().CurrentQuality = static_cast<int>(level);
  Record({{"change", "level"},
          {"level", ToString(level)},
          {"reason", reason_.empty() ? std::string("direct") : reason_},
          {"availableMemory", availableMemory},
          {"averageFrameRate", averageFrameRate},
          {"settings",
           {{"shadows", engine::ToString(qs.GetShadows())},
            {"shadowResolution", engine::ToString(qs.GetShadowResolution())},
            {"shadowDistance", qs.GetShadowDistance()},
            {"shadowNearPlaneOffset", qs.GetShadowNearPlaneOffset()},
            {"shadowCascades", qs.GetShadowCascades()},
            {"mipmapLimit", qs.GetGlobalTextureMipmapLimit()},
            {"anisotropicFiltering", engine::ToString(qs.GetAnisotropicFiltering())},
            {"antiAliasing", qs.GetAntiAliasing()},
            {"vSyncCount", qs.GetVSyncCount()},
            {"targetFrameRate", s.targetFrameRate}}}});
  // Cleared before the callback, so that a Set method called from inside it is traced as "direct"
  // and not with this reason.
  reason_.clear();
  if (QualityChaged) QualityChaged(level);
}

void QualityAdjuster::SetPoorQuality() {
  Apply(Level::Poor);
  log("Setting POOR QUALITY...");
}
void QualityAdjuster::SetLowQuality() {
  Apply(Level::Low);
}
void QualityAdjuster::SetMediumQuality() {
  Apply(Level::Medium);
}
void QualityAdjuster::SetHighQuality() {
  Apply(Level::High);
}
void QualityAdjuster::SetUltraQuality() {
  Apply(Level::UltraHigh);
}

void QualityAdjuster::AdjustDynamicResolution() {
  if (!ChangeResolution() || isBatteryLow) return;
  auto& screen = engine().State<engine::Screen>();
  // The gap between the two limits stops the resolution from flipping back and forth. With a
  // minimum of 30, an average of 24 halves it, 25 to 30 changes nothing, and 31 restores it if it
  // was halved.
  if (averageFrameRate < minTargetFrameRate - 5 && !lowResolution) {
    screen.SetResolution(width / 2, height / 2, true);
    log("Lowering resolution for SRP to " + std::to_string(width / 2) + "x" +
        std::to_string(height / 2));
    lowResolution = true;
    Record({{"change", "resolution"}, {"width", width / 2}, {"height", height / 2}});
    if (ResolutionChanged) ResolutionChanged(true);
  } else if (averageFrameRate > minTargetFrameRate && lowResolution) {
    screen.SetResolution(width, height, true);
    log("Restoring resolution for SRP to native resolution.");
    lowResolution = false;
    Record({{"change", "resolution"}, {"width", width}, {"height", height}});
    if (ResolutionChanged) ResolutionChanged(false);
  }
}

// Runs every 70 seconds once Update has scheduled it. A charging device never counts as low,
// whatever its level.
void QualityAdjuster::CheckBatteryStatus() {
  if (!KeepCheckingQuality()) return;
  const auto& info = engine().State<engine::DeviceInfo>();
  if (info.batteryStatus == engine::BatteryStatus::Discharging && info.batteryLevel < 0.2f) {
    isBatteryLow = true;
    EnableBatterySavingMode();
    log("Battery level is low. Enabling battery-saving mode.");
  } else {
    // The flag must fall first, or AdjustQualitySettings would return at once. Saving ends before
    // the new check so that its restored frame rate cannot overwrite a new level's: 60 comes back,
    // then a drop to Low sets 30.
    isBatteryLow = false;
    EndBatterySavingMode();
    AdjustQualitySettings("CheckBattery");
    log("Battery level is sufficient. Restoring standard quality settings.");
  }
}

// Called again at each battery check while the charge stays low, so every step must bear
// repeating. Saving the frame rate a second time would store the reduced 30 in place of the
// original.
void QualityAdjuster::EnableBatterySavingMode() {
  engine::Engine& e = engine();
  auto& app = e.State<engine::ApplicationSettings>();
  auto& screen = e.State<engine::Screen>();
  // What saving takes away is kept from its first step, so that its end gives it back.
  if (!saved_) saved_ = Saved{app.targetFrameRate, screen.currentResolution, false, false, 1.0f};
  e.State<engine::QualitySettings>().SetVSyncCount(0);
  app.targetFrameRate = 30;
  if (ChangeResolution()) {
    // Has its own flag because ChangeResolution may be switched on after saving began. Without it,
    // the next call would store a volume of 0 and the sound would stay mute after saving ends.
    if (!saved_->resolutionAndAudioTaken) {
      saved_->resolutionAndAudioTaken = true;
      saved_->audioPaused = engine::AudioListener::pause;
      saved_->volume = engine::AudioListener::volume;
    }
    screen.SetResolution(width / 2, height / 2, true);
    engine::AudioListener::pause = true;
    engine::AudioListener::volume = 0.0f;
  }
  Record({{"change", "batterySaving"},
          {"on", true},
          {"targetFrameRate", 30},
          {"halvedResolutionAndMutedAudio", ChangeResolution()}});
  log("Battery-saving mode enabled.");
}

void QualityAdjuster::EndBatterySavingMode() {
  // The usual way out: every check on a sufficient battery calls this, and most find nothing
  // saved.
  if (!saved_) return;
  const Saved taken = *saved_;
  saved_.reset();
  engine::Engine& e = engine();
  e.State<engine::ApplicationSettings>().targetFrameRate = taken.targetFrameRate;
  // The size restored is the one at the start of saving, which is the halved one if
  // AdjustDynamicResolution had already lowered it; lowResolution then still matches the screen.
  if (taken.resolutionAndAudioTaken) {
    e.State<engine::Screen>().SetResolution(taken.resolution.width, taken.resolution.height, true);
    engine::AudioListener::pause = taken.audioPaused;
    engine::AudioListener::volume = taken.volume;
  }
  Record({{"change", "batterySaving"},
          {"on", false},
          {"targetFrameRate", taken.targetFrameRate},
          {"restoredResolutionAndAudio", taken.resolutionAndAudioTaken}});
  log("Battery-saving mode ended.");
}

// Dropping the old registration first keeps it at one listener. The lambda holds a handle, not
// this, so a warning that arrives after the component is gone finds no object and does nothing.
void QualityAdjuster::Subscribe() {
  Unsubscribe();
  engine::Handle<QualityAdjuster> self(this);
  lowMemoryListener_ = engine().State<engine::DeviceInfo>().AddLowMemoryListener([self] {
    if (QualityAdjuster* q = self.Get()) q->OnLowMemory();
  });
}

void QualityAdjuster::Unsubscribe() {
  // An id of 0 means no listener is registered.
  if (lowMemoryListener_ == 0) return;
  engine().State<engine::DeviceInfo>().RemoveLowMemoryListener(lowMemoryListener_);
  lowMemoryListener_ = 0;
}

// Reacts once per subscription, since it unsubscribes at its end; the setup in Update subscribes
// again after CheckQualityAgain.
void QualityAdjuster::OnLowMemory() {
  engine::Debug::Log("Low memory warning received.");
  reason_ = "low-memory warning";
  SetLowQuality();
  // Nothing here is garbage-collected: the collection the warning asks for is recorded only.
  Record({{"change", "collect"}, {"reason", "low-memory warning"}});
  Unsubscribe();
}

int64_t QualityAdjuster::GetFreeRAM() {
  namespace android = platform::android;
  try {
    android::AndroidJavaClass player(android::kUnityPlayerClass);
    android::AndroidJavaObject activity = player.GetStatic("currentActivity");
    android::AndroidJavaObject manager = activity.Call("getSystemService", std::string("activity"));
    android::AndroidJavaObject memoryInfo =
        android::AndroidJavaObject::New(android::kMemoryInfoClass);
    // Android fills the object passed in, so the result is read from memoryInfo and not from the
    // call. 2147483648 bytes become 2048 MB.
    manager.Call("getMemoryInfo", memoryInfo);
    return memoryInfo.GetLong("availMem") / 1048576;
  } catch (const std::exception& ex) {
    log(std::string("Failed to get available RAM: ") + ex.what());
    return -1;
  }
}

float QualityAdjuster::GetDeviceTemperature() {
  namespace android = platform::android;
  try {
    android::AndroidJavaClass player(android::kUnityPlayerClass);
    android::AndroidJavaObject activity = player.GetStatic("currentActivity");
    android::AndroidJavaObject battery =
        activity.Call("getSystemService", std::string("batterymanager"));
    return static_cast<float>(battery.CallInt("getIntProperty", 4)) / 10.0f;
  } catch (const std::exception& ex) {
    engine::Debug::LogError(std::string("Failed to get device temperature: ") + ex.what());
    return -1.0f;
  }
}

// Reporting is optional: it is skipped while Firebase is not ready, and a standard exception is
// only logged, so the quality pass that called it carries on.
void QualityAdjuster::setFirebaseEvent(const std::string& eventName, int64_t freeMemory) {
  try {
    if (!FirebaseManager::Instance().isFirebaseOkToUse()) return;
    platform::firebase::FirebaseAnalytics::LogEvent(eventName, "AvaileableMemory", freeMemory);
  } catch (const std::exception& ex) {
    log("Exeption Logging Quality event " + std::string(ex.what()));
  }
}

}  // namespace sdk
