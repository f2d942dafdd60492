/*
 * Checks the splash scene's two timed steps, the spinning wheels and the loading scene that moves
 * on by itself. Timed tests stop shortly before and shortly after a deadline, so a step that comes
 * too early fails as well as one that comes too late. The splash changes scene through the shared
 * navigator, and so follows its rules for moves during a load and past the last scene.
 */
#include <cmath>

#include "engine/math/quat.h"
#include "game/scene/loading_wheel.h"
#include "game/scene/scene_controller.h"
#include "game/scene/splash_controller.h"
#include "game_fixture.h"
#include "platform/bytebrew/bytebrew_stand_in.h"
#include "platform/core/services.h"

namespace gametest {
namespace {

using engine::LogLevel;

class SplashTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Start(FixtureDir("splash"));
    records().clear();  // only what follows the launch's first load
  }
  int byteBrewInits() {
    return platform::Services::Current().Get<platform::ByteBrewStandIn>().initializeCalls();
  }
};

TEST_F(SplashTest, ByteBrewStartsAfterTwoSecondsAndTheSplashEndsAfterEight) {
  RunUntil(1.9);
  EXPECT_EQ(byteBrewInits(), 0);
  RunUntil(2.05);
  EXPECT_EQ(byteBrewInits(), 1);
  // The step runs on a frame, not at an exact instant, so it may be up to one frame (1/60 s, about
  // 0.017 s) off; the tiny extra term absorbs rounding.
  EXPECT_NEAR(platform::Services::Current().Get<platform::ByteBrewStandIn>().lastInitializeTime(),
              2.0, 1.0 / 60.0 + 1e-6);
  EXPECT_EQ(CountRecords("analytics", "service", "ByteBrew"), 1);
  // Looks at analytics records from any service, so an additional event with another name or with
  // parameters fails too. The count above makes sure the loop has something to check.
  for (const auto& r : records()) {
    if (r["kind"] != "analytics") continue;
    EXPECT_EQ(r["name"], "InitializeByteBrew");
    EXPECT_TRUE(r["params"].is_array() && r["params"].empty());
  }

  RunUntil(7.95);
  EXPECT_EQ(activeIndex(), 0);
  EXPECT_EQ(CountRecords("scene", "step", "load requested"), 0);
  RunUntil(8.2);
  EXPECT_EQ(activeIndex(), 1);
  EXPECT_EQ(CountRecords("scene", "step", "load requested"), 1);
  RunUntil(20.0);
  EXPECT_EQ(byteBrewInits(), 1) << "initialised once";
  EXPECT_EQ(activeIndex(), 1);
  EXPECT_EQ(CountLevel(LogLevel::Error), 0);
}

TEST_F(SplashTest, SplashMovesOnThroughTheNavigatorSoAMoveDuringItsLoadIsIgnored) {
  const auto& navigator = game::SceneController::instance();
  ASSERT_TRUE(navigator);
  // Just past the eight-second mark the load has been requested but is not finished, which is the
  // window in which another move must be ignored.
  RunUntil(8.01);
  EXPECT_TRUE(navigator->isLoadingScene);
  EXPECT_EQ(CountLines(LogLevel::Info, "Loading scene: 1"), 1);
  navigator->NextScene();  // a tap while the splash's load runs
  RunUntil(9.0);
  EXPECT_EQ(activeIndex(), 1);
  EXPECT_FALSE(navigator->isLoadingScene);
  EXPECT_EQ(CountRecords("scene", "step", "load requested"), 1);
}

TEST_F(SplashTest, SplashTimersRunInGameTime) {
  engine().SetTimeScale(0.0f);
  // 600 frames are ten seconds at 60 frames a second, longer than both delays, so a timer running
  // on real time would have fired by now.
  RunFrames(60 * 10);
  EXPECT_EQ(byteBrewInits(), 0);
  EXPECT_EQ(activeIndex(), 0);
  engine().SetTimeScale(1.0f);
  RunUntil(8.2);
  EXPECT_EQ(byteBrewInits(), 1);
  EXPECT_EQ(activeIndex(), 1);
}

TEST_F(SplashTest, SplashInTheLastSceneWarnsAndStays) {
  // Scene 3 is the last in this fixture, so the next index would be 4. Calling NextScene directly
  // avoids waiting for the splash's delay.
  engine().scenes().LoadSceneNow(3);
  auto& last = engine().CreateObject("LateSplash").AddComponent<game::SplashController>();
  last.NextScene();
  EXPECT_EQ(CountLines(LogLevel::Warning, "Next scene index 4 does not exist in build settings!"),
            1);
  RunFrames(3);
  EXPECT_EQ(activeIndex(), 3);
}

TEST_F(SplashTest, LoadingWheelSpinsItsWheelBySpeedDegreesPerFrame) {
  struct Case {
    const char* path;
    float degreesPerFrame;
  };
  const Case cases[] = {{"Canvas/Wheel", -2.0f}, {"Canvas/Holder/Spinner", 3.0f}};
  RunFrames(45);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // After 45 frames the wheels stand at 45 * -2 = -90 and 45 * 3 = 135 degrees.
    const engine::Quaternion expected = engine::Quat::Euler(0.0f, 0.0f, 45 * c.degreesPerFrame);
    const engine::Quaternion actual = Object(c.path).transform().localRotation();
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1 instead of comparing components.
    EXPECT_NEAR(std::abs(glm::dot(expected, actual)), 1.0f, 1e-4f);
  }
  // The holder spins its wheel, not itself.
  EXPECT_NEAR(std::abs(Object("Canvas/Holder").transform().localRotation().w), 1.0f, 1e-6f);
}

TEST_F(SplashTest, LoadingSceneLoadsTheSceneAfterIt) {
  engine().scenes().LoadSceneNow(2);
  EXPECT_EQ(activeIndex(), 2);
  RunFrames(5);
  EXPECT_EQ(activeIndex(), 3);
  EXPECT_NE(engine().FindByPath("Arrived"), nullptr);
  // Only requests for index 3 are counted, so whatever is logged for entering scene 2 cannot
  // affect the result.
  int requests = 0;
  for (const auto& r : records()) {
    if (r["kind"] == "scene" && r["step"] == "load requested" && r["index"] == 3) ++requests;
  }
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace gametest
