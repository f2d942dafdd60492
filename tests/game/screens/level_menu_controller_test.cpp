/*
 * Checks the scrolling level menu: what each row shows, which details are visible, where the list
 * stands and when Play is offered. The menu reads the stored LevelsUnlocked value as it starts, so
 * a test that needs another value sets it before opening the scene. Later changes come from
 * calling the menu's methods directly, and the tests read the results from the scene objects, the
 * preferences and the navigator.
 */
#include "game/level_selection/level_menu_controller.h"

#include <string>

#include "screens_fixture.h"

namespace gametest {
namespace {

class LevelMenuControllerTest : public ScreensFixture {
 protected:
  static constexpr int kListMenu = 6;
  game::LevelMenuController& menu() {
    return *Object("Menu").GetComponent<game::LevelMenuController>();
  }
  // Which of a row's children are shown: "B" button, "S" selected, "L" lock, "V" video.
  std::string row(int i) {
    std::string out;
    // Each letter belongs to the child at the same position, so the order of a row's children in
    // the fixture matters. Children 0 and 2 active, for instance, give "BL".
    const char* marks = "BSLV";
    for (int c = 0; c < 4; ++c) {
      if (Object("Menu/Content/Row" + std::to_string(i))
              .child(static_cast<std::size_t>(c))
              .activeSelf()) {
        out += marks[c];
      }
    }
    return out;
  }
  bool detail(const std::string& panel, int level) {
    return Object("Menu/" + panel + "/Level" + std::to_string(level)).activeSelf();
  }
};

TEST_F(LevelMenuControllerTest, StartSelectsTheHighestUnlockedLevelAndBadgesTheFirstLocked) {
  prefs().SetInt("LevelsUnlocked", 2);
  Open(kListMenu);
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "LevelsUnlocked: 2"), 1);
  EXPECT_EQ(row(1), "B");
  EXPECT_EQ(row(2), "S");
  EXPECT_EQ(row(3), "BV");  // the first locked level offers the video instead of the lock
  for (const char* panel : {"Images", "Titles", "Descriptions"}) {
    EXPECT_FALSE(detail(panel, 1));
    EXPECT_TRUE(detail(panel, 2));
  }
  // The list moves only in y, by 115 for each level after the first: 115 for level 2 here and 230
  // for level 3 in the reward test. The uneven x and z values would expose code that reset them to
  // 0.
  const auto p = Object("Menu/Content").transform().localPosition();
  EXPECT_FLOAT_EQ(p.x, 7.0f);
  EXPECT_FLOAT_EQ(p.y, 115.0f);
  EXPECT_FLOAT_EQ(p.z, 3.0f);
  EXPECT_EQ(game::SceneController::instance()->currentLevel, 2);
  EXPECT_TRUE(Object("Menu/Play").activeSelf());
  EXPECT_FALSE(Object("Menu/NoVideo").activeSelf());
}

TEST_F(LevelMenuControllerTest, ALockedLevelCanBeLookedAtButNotPlayed) {
  Open(kListMenu);  // first run: the key is created with 1
  EXPECT_EQ(prefs().GetInt("LevelsUnlocked"), 1);
  // With one level unlocked, level 2 is the first locked one and takes the video badge, so level 3
  // keeps a plain lock.
  EXPECT_EQ(row(3), "BL");
  menu().SelectLevel(3);
  EXPECT_EQ(row(1), "B");
  // Selecting swaps the button for the selected mark but leaves the lock on.
  EXPECT_EQ(row(3), "SL");
  EXPECT_TRUE(detail("Titles", 3));
  EXPECT_FALSE(Object("Menu/Play").activeSelf());
  // The navigator follows the selection even to a locked level; hiding Play is what keeps it from
  // being started.
  EXPECT_EQ(game::SceneController::instance()->currentLevel, 3);
}

TEST_F(LevelMenuControllerTest, RewardUnlocksTheNextLevelAndNoticeComesAndGoes) {
  prefs().SetInt("LevelsUnlocked", 2);
  Open(kListMenu);
  menu().WatchVideo();
  // Asking for the video changes nothing by itself; only the reward raises the stored value.
  EXPECT_EQ(prefs().GetInt("LevelsUnlocked"), 2);
  menu().GetReward();
  EXPECT_EQ(prefs().GetInt("LevelsUnlocked"), 3);
  // The reward also selects the new level, so its row goes from "BV" straight to "S".
  EXPECT_EQ(row(3), "S");
  EXPECT_FLOAT_EQ(Object("Menu/Content").transform().localPosition().y, 230.0f);
  menu().NoRewardForUser();
  EXPECT_TRUE(Object("Menu/NoVideo").activeSelf());
  menu().CloseVideoNotAvailableScreen();
  EXPECT_FALSE(Object("Menu/NoVideo").activeSelf());
}

TEST_F(LevelMenuControllerTest, TimeReadsMinutesSpaceColonSpaceSeconds) {
  Open(kListMenu);
  auto* text = Object("Menu/Time").GetComponent<engine::Text>();
  const struct {
    int seconds;
    const char* shown;
  } cases[] = {{125, "2 : 5"}, {59, "0 : 59"}, {-3, "0 : -3"}};
  for (const auto& c : cases) {
    menu().SetTime(text, c.seconds);
    EXPECT_EQ(text->text, c.shown);
  }
}

}  // namespace
}  // namespace gametest
