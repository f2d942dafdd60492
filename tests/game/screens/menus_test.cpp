/*
 * Opens the menu and mode-selection scenes and checks how their controllers act on scene objects,
 * stored preferences, the trace and the quit request. Tests that depend on stored values write
 * them before Open, because Open runs the one frame in which the screen's start steps read them.
 * Scene changes are set off by a queued click or a direct controller call, then RunUntilScene runs
 * frames until the navigator is idle again.
 */
#include <string>

#include "engine/input/input_system.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/mode_selection_menu_controller.h"
#include "screens_fixture.h"

namespace gametest {
namespace {

class MenusTest : public ScreensFixture {
 protected:
  game::MainMenuController& menu() {
    return *Object("Menu").GetComponent<game::MainMenuController>();
  }
};

TEST_F(MenusTest, OpenWorldUnlocksOnceEveryLevelIsUnlockedAndStaysSo) {
  const struct {
    int unlocked;
    bool lockShown;
  } cases[] = {{9, true}, {10, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unlocked);
    // An unlock stored by another row would hide the lock whatever the level count, so each row
    // starts from empty preferences.
    prefs().DeleteAll();
    prefs().SetInt("LevelsUnlocked", c.unlocked);
    Open(kModes);
    EXPECT_EQ(Object("Modes/OpenWorld/Lock").activeSelf(), c.lockShown);
    EXPECT_EQ(prefs().HasKey("hasOpenWorldMode"), !c.lockShown);
    EXPECT_FALSE(Object("Modes/Story/Selected").activeSelf());
    EXPECT_FALSE(Object("Modes/OpenWorld/Selected").activeSelf());
  }
  prefs().SetInt("LevelsUnlocked", 9);  // the stored unlock outlives the rule
  Open(kModes);
  EXPECT_FALSE(Object("Modes/OpenWorld/Lock").activeSelf());
}

TEST_F(MenusTest, MainMenuStoresTheOpenWorldUnlockAtTenLevels) {
  prefs().SetInt("LevelsUnlocked", 10);
  Open(kMenu);
  EXPECT_EQ(prefs().GetInt("hasOpenWorldMode"), 1);
}

TEST_F(MenusTest, DialogsOpenAndClose) {
  Open(kMenu);
  EXPECT_FALSE(Object("Menu/Settings").activeSelf());
  EXPECT_FALSE(Object("Menu/Exit").activeSelf());
  // The argument works as a close flag: false shows the dialog and true hides it.
  menu().Settings(false);
  EXPECT_TRUE(Object("Menu/Settings").activeSelf());
  menu().Settings(true);
  EXPECT_FALSE(Object("Menu/Settings").activeSelf());
  menu().Exit();
  EXPECT_TRUE(Object("Menu/Exit").activeSelf());
  menu().DontExit();
  EXPECT_FALSE(Object("Menu/Exit").activeSelf());
  // Opening and dismissing the dialog must not request the quit; only DoExit does.
  EXPECT_FALSE(engine().quitRequested());
  menu().DoExit();
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(MenusTest, RatingFromTheMenuOpensTheGamesPageAndStoresRateUs) {
  Open(kMenu);
  menu().RateUs();
  menu().MoreAppsYes();
  EXPECT_EQ(Records("url", "url", "https://store.example/game"), 1);
  EXPECT_EQ(Records("url", "url", "https://store.example/developer"), 1);
  EXPECT_EQ(prefs().GetInt("RateUs"), 1);
}

TEST_F(MenusTest, PlayAndStoryAndBackMoveThroughTheBuildOrder) {
  Open(kMenu);
  // The click is only queued here and takes effect in the frames that RunUntilScene runs.
  engine().State<engine::InputSystem>().QueueClick(
      engine::Handle<engine::GameObject>(Object("Menu/Play")));
  RunUntilScene(kModes);
  EXPECT_EQ(activeIndex(), kModes);
  Object("Modes").GetComponent<game::ModeSelectionMenuController>()->NextScene();
  RunUntilScene(kLevels);
  EXPECT_EQ(activeIndex(), kLevels);
  Open(kModes);
  Object("Modes").GetComponent<game::ModeSelectionMenuController>()->PreviousScene();
  RunUntilScene(kMenu);
  EXPECT_EQ(activeIndex(), kMenu);
}

}  // namespace
}  // namespace gametest
