/*
 * Holds the current rendering quality and reports changes to a single observer. Choosing a level
 * stores its index and sends its preset through the same setters that callers use for individual
 * settings. The setters bring numeric values into range and pass them to Assign, the one place
 * where a preset setting is written and reported. Resolution scale is kept apart from the levels
 * and has its own report.
 */
#include "engine/settings/quality_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// The name arrays must follow the order of the enumerators. A value outside the enum, negative
// ones included since they wrap to a huge index, gives "?".
template <typename Enum, size_t N>
std::string_view NameOf(Enum value, const std::array<std::string_view, N>& names) {
  const auto index = static_cast<size_t>(value);
  return index < names.size() ? names[index] : std::string_view("?");
}

// NaN needs its own test because it compares false with 0. Letting it through would also defeat
// Assign, where NaN never equals itself and would be reported on each call.
float NonNegative(float value) {
  return std::isnan(value) || value < 0.0f ? 0.0f : value;
}

constexpr int kDefaultLevel = 2;  // "Medium"

}  // namespace

std::string_view ToString(ShadowQuality value) {
  static constexpr std::array<std::string_view, 3> kNames = {"Disable", "HardOnly", "All"};
  return NameOf(value, kNames);
}

std::string_view ToString(ShadowResolution value) {
  static constexpr std::array<std::string_view, 4> kNames = {"Low", "Medium", "High", "VeryHigh"};
  return NameOf(value, kNames);
}

std::string_view ToString(AnisotropicFiltering value) {
  static constexpr std::array<std::string_view, 3> kNames = {"Disable", "Enable", "ForceEnable"};
  return NameOf(value, kNames);
}

// The braces fill QualityPreset by position, so reordering its members changes these levels. The
// two members not listed, shadowNearPlaneOffset and shadowCascades, keep their defaults of 3.0 and
// 2 in all six.
std::vector<QualityLevel> QualitySettings::DefaultLevels() {
  using SQ = ShadowQuality;
  using SR = ShadowResolution;
  using AF = AnisotropicFiltering;
  // shadows, shadowResolution, shadowDistance, mipmapLimit, anisotropic, antiAliasing, vSync,
  // lodBias, pixelLights
  return {
      {"Very Low", {SQ::Disable, SR::Low, 15.0f, 2, AF::Disable, 0, 0, 0.3f, 0}},
      {"Low", {SQ::Disable, SR::Low, 20.0f, 1, AF::Disable, 0, 0, 0.4f, 0}},
      {"Medium", {SQ::HardOnly, SR::Low, 20.0f, 0, AF::Enable, 0, 1, 0.7f, 1}},
      {"High", {SQ::All, SR::Medium, 40.0f, 0, AF::Enable, 2, 1, 1.0f, 2}},
      {"Very High", {SQ::All, SR::High, 70.0f, 0, AF::Enable, 4, 1, 1.5f, 3}},
      {"Ultra", {SQ::All, SR::VeryHigh, 150.0f, 0, AF::ForceEnable, 8, 1, 2.0f, 4}},
  };
}

QualitySettings::QualitySettings() : QualitySettings(DefaultLevels(), kDefaultLevel) {}

QualitySettings::QualitySettings(std::vector<QualityLevel> levels, int initialLevel)
    : levels_(std::move(levels)) {
  if (levels_.empty()) throw std::invalid_argument("QualitySettings needs at least one level");
  // The empty check has to come first: with no levels the upper bound would be -1, below the lower
  // one, which std::clamp does not permit. With six levels, an initial level of 9 becomes 5.
  level_ = std::clamp(initialLevel, 0, static_cast<int>(levels_.size()) - 1);
  Apply(levels_[static_cast<size_t>(level_)].preset, true);
}

std::vector<std::string> QualitySettings::Names() const {
  std::vector<std::string> names;
  names.reserve(levels_.size());
  for (const QualityLevel& level : levels_) names.push_back(level.name);
  return names;
}

template <typename T>
void QualitySettings::Assign(T& field, T value, std::string_view what) {
  // Setting an equal value stays silent. The field is written before the observer runs, so the
  // observer can read the new value back through the getter.
  if (field == value) return;
  field = value;
  if (observer_) observer_(what);
}

// Choosing the level already in use still applies its preset, which undoes individual changes made
// since. The observer hears of the level first, while the other settings still have their old
// values.
void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  Assign(level_, std::clamp(level, 0, static_cast<int>(levels_.size()) - 1), "qualityLevel");
  Apply(levels_[static_cast<size_t>(level_)].preset, applyExpensiveChanges);
}

// Goes through the public setters, so a custom preset is brought into range too: antiAliasing 3
// ends up as 2. Moving from an untouched Medium to Ultra without expensive changes keeps 0 samples
// instead of 8, while the other settings take Ultra's values.
void QualitySettings::Apply(const QualityPreset& preset, bool applyExpensiveChanges) {
  SetShadows(preset.shadows);
  SetShadowResolution(preset.shadowResolution);
  SetShadowDistance(preset.shadowDistance);
  SetShadowNearPlaneOffset(preset.shadowNearPlaneOffset);
  SetShadowCascades(preset.shadowCascades);
  SetGlobalTextureMipmapLimit(preset.globalTextureMipmapLimit);
  SetAnisotropicFiltering(preset.anisotropicFiltering);
  if (applyExpensiveChanges) SetAntiAliasing(preset.antiAliasing);
  SetVSyncCount(preset.vSyncCount);
  SetLodBias(preset.lodBias);
  SetPixelLightCount(preset.pixelLightCount);
}

void QualitySettings::SetShadows(ShadowQuality value) {
  Assign(current_.shadows, value, "shadows");
}

void QualitySettings::SetShadowResolution(ShadowResolution value) {
  Assign(current_.shadowResolution, value, "shadowResolution");
}

void QualitySettings::SetShadowDistance(float value) {
  Assign(current_.shadowDistance, NonNegative(value), "shadowDistance");
}

void QualitySettings::SetShadowNearPlaneOffset(float value) {
  Assign(current_.shadowNearPlaneOffset, NonNegative(value), "shadowNearPlaneOffset");
}

void QualitySettings::SetShadowCascades(int value) {
  Assign(current_.shadowCascades, value >= 4 ? 4 : (value >= 2 ? 2 : 0), "shadowCascades");
}

void QualitySettings::SetGlobalTextureMipmapLimit(int value) {
  Assign(current_.globalTextureMipmapLimit, std::clamp(value, 0, kMaxMipmapLimit),
         "globalTextureMipmapLimit");
}

void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering value) {
  Assign(current_.anisotropicFiltering, value, "anisotropicFiltering");
}

void QualitySettings::SetAntiAliasing(int samples) {
  static constexpr std::array<int, 4> kAllowed = {0, 2, 4, 8};
  int best = kAllowed.front();
  for (int allowed : kAllowed) {
    // Compare in 64 bits: |samples - allowed| can overflow int for extreme inputs.
    const auto distance = [&](int a) { return std::llabs(static_cast<long long>(samples) - a); };
    // The strict comparison keeps the earlier, lower count on a tie: 3 is one away from both 2 and
    // 4 and gives 2, and 6 gives 4. Negative input ends at 0, and anything above 8 at 8.
    if (distance(allowed) < distance(best)) best = allowed;
  }
  Assign(current_.antiAliasing, best, "antiAliasing");
}

void QualitySettings::SetVSyncCount(int value) {
  Assign(current_.vSyncCount, std::clamp(value, 0, kMaxVSyncCount), "vSyncCount");
}

void QualitySettings::SetLodBias(float value) {
  Assign(current_.lodBias, NonNegative(value), "lodBias");
}

void QualitySettings::SetPixelLightCount(int value) {
  Assign(current_.pixelLightCount, std::max(value, 0), "pixelLightCount");
}

// NaN is caught before std::clamp, which would hand it back unchanged. From 1 and 1, a call with
// 0.01 and NaN gives 0.05 and 1. Both factors are stored before the one report, so the observer
// never sees half a change.
void QualitySettings::ResizeBuffers(float widthScale, float heightScale) {
  auto clampScale = [](float scale, float current) {
    return std::isnan(scale) ? current : std::clamp(scale, kMinResolutionScale, 1.0f);
  };
  const float newWidth = clampScale(widthScale, widthScale_);
  const float newHeight = clampScale(heightScale, heightScale_);
  if (newWidth == widthScale_ && newHeight == heightScale_) return;
  widthScale_ = newWidth;
  heightScale_ = newHeight;
  if (observer_) observer_("resolutionScale");
}

// Replaces the previous observer; an empty function turns reporting off. Current values are not
// reported on registration.
void QualitySettings::SetObserver(std::function<void(std::string_view what)> observer) {
  observer_ = std::move(observer);
}

}  // namespace engine
