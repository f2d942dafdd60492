/*
 * Checks the level selection scene and the objective screen that follows it: badges, picked
 * sprite, strip position, unlocking by video and the start of a level. Stored progress and the
 * navigator count levels from 1, while LevelSelection's own currentLevel and SelectLevel count
 * from 0, so many expectations differ by one. Preferences are set before the scene is opened,
 * except where a test wants the running screen to notice a change.
 */
#include "game/level_selection/level_selection.h"

#include <optional>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/level_selection/objective_manager.h"
#include "screens_fixture.h"
#include "sdk/analytics/firebase_manager.h"

namespace gametest {
namespace {

class LevelSelectionTest : public ScreensFixture {
 protected:
  game::LevelSelection& selection() {
    return *Object("Selection").GetComponent<game::LevelSelection>();
  }
  std::string button(int level) { return "Canvas/Strip/Level" + std::to_string(level); }
  // "plain", "video" or "both" (video and lock badges) for a level button.
  std::string badges(int level) {
    const bool video = Object(button(level) + "/Video").activeSelf();
    const bool lock = Object(button(level) + "/Lock").activeSelf();
    if (video && lock) return "both";
    if (video) return "video";
    // A lock without a video gets its own answer, which no test expects, so that state fails a
    // comparison instead of passing as "plain".
    return lock ? "lock" : "plain";
  }
  std::string sprite(int level) {
    return Object(button(level)).GetComponent<engine::Image>()->sprite->name;
  }
  float strip() {
    return Object("Canvas/Strip").GetComponent<engine::RectTransform>()->anchoredPosition.x;
  }
};

TEST_F(LevelSelectionTest, BadgeWalkFollowsTheUnlockedLevels) {
  // An empty stored value means the key is missing, as on a first run, and the screen is expected
  // to create it with 1. The strip moves left by 275 for each level after the first: 4 unlocked
  // gives 3 * -275 = -825, and 10 gives 9 * -275 = -2475.
  const struct {
    std::optional<int> stored;
    int unlocked;
    float strip;
  } cases[] = {{std::nullopt, 1, 0.0f}, {4, 4, -825.0f}, {10, 10, -2475.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unlocked);
    // Clears what the previous case stored; otherwise a case without a stored value would not see
    // a missing key.
    prefs().DeleteAll();
    if (c.stored) prefs().SetInt("LevelsUnlocked", *c.stored);
    Open(kLevels);
    EXPECT_EQ(prefs().GetInt("LevelsUnlocked"), c.unlocked);
    EXPECT_EQ(game::LevelSelection::currentLevel(), c.unlocked - 1);
    EXPECT_FLOAT_EQ(strip(), c.strip);
    EXPECT_FLOAT_EQ(
        Object("Canvas/Strip").GetComponent<engine::RectTransform>()->anchoredPosition.y, 40.0f);
    for (int level = 1; level <= 10; ++level) {
      // With 4 levels unlocked, 1 to 4 are plain, 5 offers the video and 6 to 10 show both badges.
      // With 10 unlocked no level is left for a badge.
      const std::string expected = level <= c.unlocked       ? "plain"
                                   : level == c.unlocked + 1 ? "video"
                                                             : "both";
      EXPECT_EQ(badges(level), expected) << level;
    }
    EXPECT_EQ(sprite(c.unlocked), "b" + std::to_string(c.unlocked) + "p");
    // The picked level has the sprite ending in "p". With one level unlocked that is level 1
    // itself, so the plain sprite can only be checked on it in the other cases.
    if (c.unlocked > 1) {
      EXPECT_EQ(sprite(1), "b1");
    }
  }
}

TEST_F(LevelSelectionTest, UnlockVideoUnlocksOneMoreLevelButNothingPastTheLast) {
  prefs().SetInt("LevelsUnlocked", 4);
  Open(kLevels);
  selection().WatchVideo();  // no video is shown: nothing changes
  EXPECT_EQ(prefs().GetInt("LevelsUnlocked"), 4);
  selection().VideoComplete();
  EXPECT_EQ(prefs().GetInt("LevelsUnlocked"), 5);
  EXPECT_EQ(game::LevelSelection::currentLevel(), 4);
  EXPECT_EQ(badges(5), "plain");
  EXPECT_EQ(badges(6), "video");

  prefs().SetInt("LevelsUnlocked", 10);
  Open(kLevels);
  // With the records cleared, the check below also catches a write of the same value 10, which
  // reading the preference back could not reveal.
  records().clear();
  selection().VideoComplete();
  EXPECT_EQ(prefs().GetInt("LevelsUnlocked"), 10);
  EXPECT_EQ(Records("prefs", "key", "LevelsUnlocked"), 0);
}

TEST_F(LevelSelectionTest, PickingLevelSixStartsItAndLogsItsZeroBasedIndex) {
  sdk::FirebaseManager::Instance()._FirebaseOkToUse = true;  // as after the SDK's start-up
  prefs().SetInt("LevelsUnlocked", 10);
  Open(kLevels);
  // Index 5 is level 6: the sprite and the navigator use 6, while the logged event name keeps the
  // 5.
  selection().SelectLevel(5);
  EXPECT_EQ(sprite(6), "b6p");
  selection().NextScene();
  EXPECT_EQ(game::SceneController::instance()->currentLevel, 6);
  EXPECT_EQ(Records("analytics", "name", "Onslaught5Started"), 1);
  RunUntilScene(kObjective);
  EXPECT_EQ(activeIndex(), kObjective);
  EXPECT_EQ(text("Objective/Text"), "goal 6");
}

TEST_F(LevelSelectionTest, ARefreshRunsOnceWhenEveryLevelBecomesUnlocked) {
  prefs().SetInt("LevelsUnlocked", 3);
  Open(kLevels);
  // Moves the pick away from the last level, so that the refresh shows when it jumps to index 9.
  selection().SelectLevel(1);
  prefs().SetInt("LevelsUnlocked", 10);
  RunFrames(1);
  EXPECT_TRUE(selection().allLevelsUnlocked);
  EXPECT_EQ(game::LevelSelection::currentLevel(), 9);
  // A refresh repeated on later frames would pull the pick back to 9; it has to stay at 2.
  selection().SelectLevel(2);
  RunFrames(2);
  EXPECT_EQ(game::LevelSelection::currentLevel(), 2);
}

TEST_F(LevelSelectionTest, ConfirmingTheObjectiveTwiceLoadsTheGameplaySceneOnce) {
  Open(kObjective, 2);
  EXPECT_EQ(text("Objective/Text"), "goal 2");
  EXPECT_FALSE(Object("Objective/Loading").activeSelf());
  auto& objective = *Object("Objective").GetComponent<game::ObjectiveManager>();
  objective.ok();
  EXPECT_TRUE(Object("Objective/Loading").activeSelf());
  RunSceneTime(1.0);
  // The second press falls into the wait between the first press and the load it leads to.
  objective.ok();
  RunSceneTime(3.5);
  EXPECT_EQ(LoadsOf(kGameplay), 1);
  // Long enough for a load started by the second press to show up in the final count.
  RunFrames(400);
  EXPECT_EQ(activeIndex(), kGameplay);
  EXPECT_EQ(LoadsOf(kGameplay), 1);
}

}  // namespace
}  // namespace gametest
