#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };
enum class ShadowResolution { Low, Medium, High, VeryHigh };
enum class AnisotropicFiltering { Disable, Enable, ForceEnable };

std::string_view ToString(ShadowQuality value);
std::string_view ToString(ShadowResolution value);
std::string_view ToString(AnisotropicFiltering value);

// The rendering settings a quality level sets.
struct QualityPreset {
  ShadowQuality shadows = ShadowQuality::All;
  ShadowResolution shadowResolution = ShadowResolution::Medium;
  float shadowDistance = 40.0f;
  int globalTextureMipmapLimit = 0;
  AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
  int antiAliasing = 0;
  int vSyncCount = 1;
  float lodBias = 1.0f;
  int pixelLightCount = 2;
  float shadowNearPlaneOffset = 3.0f;
  int shadowCascades = 2;  // 0, 2 or 4

  bool operator==(const QualityPreset&) const = default;
};

struct QualityLevel {
  std::string name;
  QualityPreset preset;
};

// Current rendering quality: a chosen level plus individual settings that may be changed after it,
// and the dynamic-resolution scale of the render buffers. Every setter keeps values in their valid
// range and reports each setting whose value actually changed to the observer, by field name
// ("qualityLevel", "shadows", ..., "resolutionScale").
class QualitySettings {
 public:
  static constexpr int kMaxMipmapLimit = 3;
  static constexpr int kMaxVSyncCount = 4;
  static constexpr float kMinResolutionScale = 0.05f;

  // The six default levels "Very Low" .. "Ultra", starting at "Medium".
  QualitySettings();
  // Custom levels (at least one, else std::invalid_argument), starting at `initialLevel`
  // (clamped).
  QualitySettings(std::vector<QualityLevel> levels, int initialLevel);

  static std::vector<QualityLevel> DefaultLevels();

  std::vector<std::string> Names() const;
  const std::vector<QualityLevel>& Levels() const { return levels_; }

  int GetQualityLevel() const { return level_; }
  // Clamps `level` to the defined levels and applies its preset. Without expensive changes the
  // anti-aliasing setting (which recreates render targets) is left as it is.
  void SetQualityLevel(int level, bool applyExpensiveChanges = true);

  ShadowQuality GetShadows() const { return current_.shadows; }
  void SetShadows(ShadowQuality value);
  ShadowResolution GetShadowResolution() const { return current_.shadowResolution; }
  void SetShadowResolution(ShadowResolution value);
  float GetShadowDistance() const { return current_.shadowDistance; }
  void SetShadowDistance(float value);  // negative or NaN -> 0
  float GetShadowNearPlaneOffset() const { return current_.shadowNearPlaneOffset; }
  void SetShadowNearPlaneOffset(float value);  // negative or NaN -> 0
  int GetShadowCascades() const { return current_.shadowCascades; }
  void SetShadowCascades(int value);  // below 2 -> 0 (none), 2 or 3 -> 2, 4 and up -> 4
  int GetGlobalTextureMipmapLimit() const { return current_.globalTextureMipmapLimit; }
  void SetGlobalTextureMipmapLimit(int value);  // 0 (full resolution) .. kMaxMipmapLimit
  AnisotropicFiltering GetAnisotropicFiltering() const { return current_.anisotropicFiltering; }
  void SetAnisotropicFiltering(AnisotropicFiltering value);
  int GetAntiAliasing() const { return current_.antiAliasing; }
  // Snaps to the nearest of 0, 2, 4, 8 samples; halfway values go to the lower one.
  void SetAntiAliasing(int samples);
  int GetVSyncCount() const { return current_.vSyncCount; }
  void SetVSyncCount(int value);  // 0 .. kMaxVSyncCount
  float GetLodBias() const { return current_.lodBias; }
  void SetLodBias(float value);  // negative or NaN -> 0
  int GetPixelLightCount() const { return current_.pixelLightCount; }
  void SetPixelLightCount(int value);  // negative -> 0

  // Dynamic resolution: render buffers at a fraction of the screen size, each factor clamped to
  // [kMinResolutionScale, 1]. A NaN factor leaves that factor unchanged.
  void ResizeBuffers(float widthScale, float heightScale);
  float GetWidthScaleFactor() const { return widthScale_; }
  float GetHeightScaleFactor() const { return heightScale_; }

  void SetObserver(std::function<void(std::string_view what)> observer);

 private:
  template <typename T>
  void Assign(T& field, T value, std::string_view what);
  void Apply(const QualityPreset& preset, bool applyExpensiveChanges);

  std::vector<QualityLevel> levels_;
  int level_ = 0;
  QualityPreset current_;
  float widthScale_ = 1.0f;
  float heightScale_ = 1.0f;
  std::function<void(std::string_view)> observer_;
};

}  // namespace engine
