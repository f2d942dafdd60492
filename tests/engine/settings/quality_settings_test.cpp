/*
 * Exercises quality levels, the presets behind them and the setters that change single values.
 * Choosing a level clamps its index and copies its preset over the current values, while each
 * setter brings its own input into range. An observer is told the name of each value that really
 * changed. Most tests compare the current values, gathered by CurrentPreset, with the preset
 * stored for a level.
 */
#include "engine/settings/quality_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// Gathers the current values into one preset so that they can be compared with a level's preset in
// a single step. The braces match values by position, so this order must follow QualityPreset.
QualityPreset CurrentPreset(const QualitySettings& q) {
  return {q.GetShadows(),
          q.GetShadowResolution(),
          q.GetShadowDistance(),
          q.GetGlobalTextureMipmapLimit(),
          q.GetAnisotropicFiltering(),
          q.GetAntiAliasing(),
          q.GetVSyncCount(),
          q.GetLodBias(),
          q.GetPixelLightCount()};
}

TEST(QualitySettingsTest, DefaultsToSixLevelsAtMedium) {
  const QualitySettings quality;
  EXPECT_EQ(quality.Names(),
            (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
  EXPECT_EQ(quality.GetQualityLevel(), 2);
  EXPECT_EQ(CurrentPreset(quality), quality.Levels()[2].preset);
}

TEST(QualitySettingsTest, LevelIsClampedAndItsPresetReplacesIndividualChanges) {
  struct Case {
    int requested, expected;
  };
  // Out-of-range levels go to the nearest end: -5 gives 0 and 99 gives 5. Each case first changes
  // three values by hand, so a preset that was only partly applied would show.
  for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{3, 3}, Case{5, 5}, Case{99, 5}}) {
    QualitySettings quality;
    quality.SetShadows(ShadowQuality::HardOnly);
    quality.SetLodBias(9.0f);
    quality.SetAntiAliasing(4);
    quality.SetQualityLevel(c.requested);
    EXPECT_EQ(quality.GetQualityLevel(), c.expected) << c.requested;
    EXPECT_EQ(CurrentPreset(quality), quality.Levels()[static_cast<size_t>(c.expected)].preset)
        << c.requested;
  }
}

TEST(QualitySettingsTest, PresetsRiseFromCheapestToRichest) {
  const QualitySettings quality;
  const QualityPreset& lowest = quality.Levels().front().preset;
  const QualityPreset& highest = quality.Levels().back().preset;
  EXPECT_EQ(lowest.shadows, ShadowQuality::Disable);
  EXPECT_EQ(highest.shadows, ShadowQuality::All);
  // The mipmap limit runs opposite to the other values: the cheapest level has the larger one.
  EXPECT_GT(lowest.globalTextureMipmapLimit, highest.globalTextureMipmapLimit);
  EXPECT_LT(lowest.antiAliasing, highest.antiAliasing);
  EXPECT_LT(lowest.shadowDistance, highest.shadowDistance);
}

TEST(QualitySettingsTest, CheapLevelChangeKeepsAntiAliasing) {
  QualitySettings quality;
  quality.SetQualityLevel(5);
  ASSERT_EQ(quality.GetAntiAliasing(), 8);
  // Without expensive changes the level drops from 5 to 0 and the shadows follow, but
  // anti-aliasing stays at 8.
  quality.SetQualityLevel(0, /*applyExpensiveChanges=*/false);
  EXPECT_EQ(quality.GetAntiAliasing(), 8);
  EXPECT_EQ(quality.GetShadows(), ShadowQuality::Disable);
  // The level is already 0 here, yet the call must still apply the anti-aliasing held back before.
  // An early return on an equal level would leave it at 8.
  quality.SetQualityLevel(0);
  EXPECT_EQ(quality.GetAntiAliasing(), 0);
}

TEST(QualitySettingsTest, SettersKeepValuesInRange) {
  QualitySettings quality;
  struct IntCase {
    int input, antiAliasing, mipmapLimit, vSync, pixelLights;
  };
  const int big = std::numeric_limits<int>::max();
  const int small = std::numeric_limits<int>::min();
  // Anti-aliasing goes to the nearest of 0, 2, 4 and 8, and ties go down: 3 gives 2, 6 gives 4, 7
  // gives 8. The mipmap limit stays within 0 to 3 and the vSync count within 0 to 4, while pixel
  // lights have only the lower bound 0. The extreme ints would expose overflow in a distance
  // calculation.
  for (const IntCase& c :
       {IntCase{small, 0, 0, 0, 0}, IntCase{-1, 0, 0, 0, 0}, IntCase{0, 0, 0, 0, 0},
        IntCase{1, 0, 1, 1, 1}, IntCase{2, 2, 2, 2, 2}, IntCase{3, 2, 3, 3, 3},
        IntCase{5, 4, 3, 4, 5}, IntCase{6, 4, 3, 4, 6}, IntCase{7, 8, 3, 4, 7},
        IntCase{100, 8, 3, 4, 100}, IntCase{big, 8, 3, 4, big}}) {
    quality.SetAntiAliasing(c.input);
    quality.SetGlobalTextureMipmapLimit(c.input);
    quality.SetVSyncCount(c.input);
    quality.SetPixelLightCount(c.input);
    EXPECT_EQ(quality.GetAntiAliasing(), c.antiAliasing) << c.input;
    EXPECT_EQ(quality.GetGlobalTextureMipmapLimit(), c.mipmapLimit) << c.input;
    EXPECT_EQ(quality.GetVSyncCount(), c.vSync) << c.input;
    EXPECT_EQ(quality.GetPixelLightCount(), c.pixelLights) << c.input;
  }
  quality.SetShadowDistance(-3.0f);
  // Comparisons with NaN are false, so a plain clamp could let it through; the setter must give 0
  // instead.
  quality.SetLodBias(std::nanf(""));
  EXPECT_EQ(quality.GetShadowDistance(), 0.0f);
  EXPECT_EQ(quality.GetLodBias(), 0.0f);
}

TEST(QualitySettingsTest, ResizeBuffersClampsEachFactor) {
  struct Case {
    float width, height, expectedWidth, expectedHeight;
  };
  const float nan = std::nanf("");
  const float min = QualitySettings::kMinResolutionScale;
  for (const Case& c : {Case{0.5f, 0.75f, 0.5f, 0.75f}, Case{0.0f, -1.0f, min, min},
                        Case{2.0f, 1.0f, 1.0f, 1.0f}, Case{nan, 0.5f, 0.6f, 0.5f}}) {
    QualitySettings quality;
    // Starting from 0.6 makes a kept value visible: a NaN width leaves 0.6 in place, while the
    // height of 0.5 given with it is still taken.
    quality.ResizeBuffers(0.6f, 0.6f);
    quality.ResizeBuffers(c.width, c.height);
    EXPECT_EQ(quality.GetWidthScaleFactor(), c.expectedWidth) << c.width;
    EXPECT_EQ(quality.GetHeightScaleFactor(), c.expectedHeight) << c.height;
  }
}

TEST(QualitySettingsTest, ObserverHearsOnlyActualChanges) {
  QualitySettings quality;
  std::vector<std::string> changes;
  quality.SetObserver([&](std::string_view what) { changes.emplace_back(what); });
  // Setting a value or level to what it already is must not reach the observer.
  quality.SetVSyncCount(quality.GetVSyncCount());
  quality.SetQualityLevel(quality.GetQualityLevel());
  EXPECT_TRUE(changes.empty());

  quality.SetVSyncCount(4);
  quality.SetVSyncCount(9);  // clamps to 4: no change
  quality.ResizeBuffers(0.5f, 0.5f);
  quality.ResizeBuffers(0.5f, 0.5f);
  EXPECT_EQ(changes, (std::vector<std::string>{"vSyncCount", "resolutionScale"}));

  changes.clear();
  quality.SetQualityLevel(5);
  ASSERT_FALSE(changes.empty());
  // The level is reported before the values it brings. The vSync count is among them because the 4
  // set above differs from the one in level 5.
  EXPECT_EQ(changes.front(), "qualityLevel");
  EXPECT_NE(std::find(changes.begin(), changes.end(), "antiAliasing"), changes.end());
  EXPECT_NE(std::find(changes.begin(), changes.end(), "vSyncCount"), changes.end());
}

TEST(QualitySettingsTest, CustomLevelsNeedAtLeastOne) {
  // An empty list is refused because no index could be valid in it. With one level, the requested
  // 7 is clamped to 0.
  EXPECT_THROW(QualitySettings({}, 0), std::invalid_argument);
  const QualitySettings single({{"Only", QualityPreset{}}}, 7);
  EXPECT_EQ(single.GetQualityLevel(), 0);
  EXPECT_EQ(single.Names(), std::vector<std::string>{"Only"});
}

TEST(QualitySettingsTest, EnumNames) {
  EXPECT_EQ(ToString(ShadowQuality::HardOnly), "HardOnly");
  EXPECT_EQ(ToString(ShadowResolution::VeryHigh), "VeryHigh");
  EXPECT_EQ(ToString(AnisotropicFiltering::ForceEnable), "ForceEnable");
}

}  // namespace
}  // namespace engine
