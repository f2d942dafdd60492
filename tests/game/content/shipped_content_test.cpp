/*
 * Plays the shipped content from launch to the last story level and checks that it loads and runs
 * without logging errors. The tests start at the first scene in the build list, the splash, and
 * those that need the main menu run nine seconds of game time to get there. After that they load
 * scenes by build index and step the level flow directly, reading back the active scene, the saved
 * progress and the collected log lines.
 */
#include <string>
#include <vector>

#include "engine/prefs/preferences_store.h"
#include "game/gameplay/game_controller.h"
#include "game/levels/levels_controller.h"
#include "game/scene/scene_controller.h"
#include "game_fixture.h"
#include "platform/bytebrew/bytebrew_stand_in.h"
#include "platform/core/services.h"

namespace gametest {
namespace {

using engine::LogLevel;

class ShippedContentTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Start(ONSLAUGHT_CONTENT_DIR);
  }
};

TEST_F(ShippedContentTest, BuildListsTheSevenScenesInOrder) {
  const std::vector<std::string> expected = {
      "Splash", "MainMenu", "ModeSelection", "LevelSelection", "Loading", "GamePlay", "OpenWorld"};
  // Has to be an assertion: the loop below indexes the content's scenes by the expected size.
  ASSERT_EQ(engine().scenes().sceneCountInBuildSettings(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(engine().content().scene(i).name, expected[i]);
  }
}

TEST_F(ShippedContentTest, EverySceneBuildsAndRunsCleanly) {
  // Every launch first lets the splash hand over to the main menu; loading the splash again
  // afterwards finds the SDK running and its copies remove themselves.
  RunUntil(9.0);
  for (int i = 0; i < engine().scenes().sceneCountInBuildSettings(); ++i) {
    SCOPED_TRACE(engine().content().scene(static_cast<std::size_t>(i)).name);
    engine().scenes().LoadSceneNow(i);
    RunFrames(3);
    // Three frames after loading, the scene must still be the active one, so one that moved on at
    // once would fail here.
    EXPECT_EQ(activeIndex(), i);
    EXPECT_TRUE(game::SceneController::instance());
  }
  // The search includes inactive objects, so a controller left over from one of the scene loads
  // would show up as a second one.
  EXPECT_EQ(engine().FindObjectsOfType<game::SceneController>(true).size(), 1u);
  EXPECT_EQ(CountLevel(LogLevel::Warning), 0);
  EXPECT_EQ(CountLevel(LogLevel::Error), 0);
}

TEST_F(ShippedContentTest, SplashLeadsToTheMainMenu) {
  RunUntil(9.0);
  EXPECT_EQ(activeIndex(), 1);
  EXPECT_EQ(platform::Services::Current().Get<platform::ByteBrewStandIn>().initializeCalls(), 1);
  EXPECT_EQ(CountLevel(LogLevel::Error), 0);
}

TEST_F(ShippedContentTest, EveryStoryLevelCanBePlayedThrough) {
  const int gameplay = engine().content().BuildIndexOf("GamePlay");
  ASSERT_GE(gameplay, 0);
  RunUntil(9.0);  // the splash hands over to the main menu first
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // The level is chosen before the scene loads, because the new scene's level controller picks
    // its tasks from it.
    game::SceneController::instance()->currentLevel = level;
    engine().scenes().LoadSceneNow(gameplay);
    engine().RunFrame();
    // Fetched again in each round, since loading the scene anew replaces the controller and a
    // reference from the previous level would dangle.
    auto& flow = *game::GameController::instance()->m_levelController;
    ASSERT_EQ(flow.totalLevels(), 10);
    EXPECT_EQ(flow.levelTime.size(), 10u);
    EXPECT_GE(flow.ObjectiveText.size(), 12u);
    EXPECT_FALSE(flow.m_level.areAllTasksComplete()) << "every level has a task";

    int tasks = 0;
    // The limit of 20 ends the loop for a level whose tasks never complete; the check after the
    // loop then reports it.
    while (!flow.m_level.areAllTasksComplete() && tasks < 20) {
      flow.ChangeTask();
      ++tasks;
      RunFrames(2);
    }
    EXPECT_TRUE(flow.m_level.areAllTasksComplete());
    EXPECT_GE(tasks, 2) << "levels have a few tasks";
    const char* panel =
        level == 10 ? "Screens/LastLevelCompletePanel" : "Screens/LevelCompletePanel";
    EXPECT_TRUE(Object(panel).activeSelf());
  }
  // Finishing level 10 must not raise the count beyond the last level.
  EXPECT_EQ(engine().prefs().GetInt("LevelsUnlocked"), 10);
  // The only warnings are the first-person input step's per-frame diagnostics.
  for (const auto& line : lines()) {
    if (line.level == LogLevel::Warning) {
      // Searching backwards from position 0 can only match at the very start, so this is a prefix
      // test.
      EXPECT_EQ(line.text.rfind("pointer ", 0), 0u) << line.text;
    }
  }
  EXPECT_EQ(CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace gametest
