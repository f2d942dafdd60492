/*
 * Checks that a Screen takes a new resolution as a whole or refuses it without a trace, and pins
 * the orientation names and the -1 defaults.
 */
#include "engine/settings/screen.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/settings/application_settings.h"

namespace engine {
namespace {

TEST(ScreenTest, SetResolutionRecordsSizeModeAndRefreshRate) {
  Screen screen;
  screen.SetResolution(1280, 720, false, 90);
  EXPECT_EQ(screen.width, 1280);
  EXPECT_EQ(screen.height, 720);
  EXPECT_FALSE(screen.fullScreen);
  // The size is held twice, in the plain fields and in currentResolution, and both must agree
  // after each call.
  EXPECT_EQ(screen.currentResolution, (Resolution{1280, 720, 90}));

  screen.SetResolution(640, 360, true);  // 0 keeps the refresh rate
  EXPECT_TRUE(screen.fullScreen);
  EXPECT_EQ(screen.currentResolution, (Resolution{640, 360, 90}));
}

TEST(ScreenTest, InvalidResolutionIsRefusedAndChangesNothing) {
  struct Case {
    int width, height, refreshRate;
  };
  // Each case spoils one argument: a zero width, a negative height or a negative refresh rate.
  for (const Case& c : {Case{0, 720, 60}, Case{1280, -1, 60}, Case{1280, 720, -30}}) {
    Screen screen;
    screen.SetResolution(800, 600, true, 60);
    // Windowed mode is requested here while the screen is full screen, so a mode stored before the
    // arguments were checked would show below.
    EXPECT_THROW(screen.SetResolution(c.width, c.height, false, c.refreshRate),
                 std::invalid_argument);
    EXPECT_EQ(screen.width, 800);
    EXPECT_EQ(screen.height, 600);
    EXPECT_TRUE(screen.fullScreen);
    EXPECT_EQ(screen.currentResolution, (Resolution{800, 600, 60}));
  }
}

TEST(ScreenTest, OrientationNamesAndDefaults) {
  EXPECT_EQ(ToString(ScreenOrientation::Portrait), "Portrait");
  EXPECT_EQ(ToString(ScreenOrientation::PortraitUpsideDown), "PortraitUpsideDown");
  EXPECT_EQ(ToString(ScreenOrientation::LandscapeLeft), "LandscapeLeft");
  EXPECT_EQ(ToString(ScreenOrientation::LandscapeRight), "LandscapeRight");
  EXPECT_EQ(ToString(ScreenOrientation::AutoRotation), "AutoRotation");
  EXPECT_EQ(Screen::NeverSleep, -1);
  EXPECT_EQ(ApplicationSettings{}.targetFrameRate, -1);
}

}  // namespace
}  // namespace engine
