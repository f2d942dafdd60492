/*
 * Plays the in-level screens through the UI manager: pausing, reward offers, failure screens, HUD
 * counters and leaving the level. Each test starts in a freshly opened gameplay scene, calls the
 * manager as a button would, and reads back the visible screens, the time scale, the pause flag
 * and the recorded events. Offers open after a delay in game time, so tests must run frames
 * between asking for one and answering it. Scene changes take frames too, while the time scale is
 * back as soon as the call returns.
 */
#include "game/ui/levels_ui_manager.h"

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/gameplay/game_controller.h"
#include "game/level_selection/level_selection.h"
#include "game/levels/levels_controller.h"
#include "game/timer/timer.h"
#include "screens_fixture.h"
#include "sdk/analytics/firebase_manager.h"

namespace gametest {
namespace {

using Screens = std::vector<std::string>;

class LevelsUIManagerTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    Open(kGameplay, 1);
  }
  // Looked up through the current controller on each call, so it stays right after a test opens
  // the scene again.
  game::Timer& timer() {
    return *game::GameController::instance()->m_levelController->_timerScript;
  }
  bool fxMuted() { return Object("Sound/Fx").GetComponent<engine::AudioSource>()->mute; }
  bool musicMuted() { return Object("Sound/Music").GetComponent<engine::AudioSource>()->mute; }
  // One task change is enough to complete the level opened by SetUp.
  void CompleteLevel() { game::GameController::instance()->m_levelController->ChangeTask(); }
};

TEST_F(LevelsUIManagerTest, PauseTwiceMutesAndPausesOnceAndResumeUndoesIt) {
  ui().Pause();
  ui().Pause();
  // Two presses leave a single time scale record: the second Pause finds the game already paused.
  EXPECT_EQ(Records("timescale", "value", 0.0), 1);
  EXPECT_EQ(Records("audio", "change", "mute"), 2);  // one per sound-effect source, not per press
  EXPECT_TRUE(ui().pausePress);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(fxMuted());
  EXPECT_FALSE(musicMuted());
  // The full list is compared, so this also proves that no other screen is showing.
  EXPECT_EQ(ShownScreens(), Screens{"PauseScreen"});

  ui().Resume();
  EXPECT_FALSE(ui().pausePress);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(fxMuted());
  EXPECT_EQ(ShownScreens(), Screens{});
}

// A screen opened without a pause must survive Resume, which may act only on a pause.
TEST_F(LevelsUIManagerTest, ResumeWhenNotPausedChangesNothing) {
  ui().SetActiveScreen(game::ScreenName::RateUsScreen);
  // Drops what set-up and the screen change recorded, so the final check sees nothing but Resume.
  records().clear();
  ui().Resume();
  EXPECT_EQ(ShownScreens(), Screens{"RateUsScreen"});
  EXPECT_TRUE(records().empty());
}

TEST_F(LevelsUIManagerTest, TimeOfferOpensOneAndAHalfGameSecondsLaterAndWaitsOutAPause) {
  ui().ShowTimeRewardedVideoScreen();
  // Uses up 1.0 of the 1.5 seconds, which leaves 0.5 seconds, or 30 frames at 60 a second.
  RunSceneTime(engine().time().timeSinceLevelLoad + 1.0);
  ui().Pause();
  RunFrames(300);  // five seconds of real time stand still in game time
  EXPECT_EQ(ShownScreens(), Screens{"PauseScreen"});
  ui().Resume();
  // One frame short of the 30 left, so the offer must still be closed; the two frames after it
  // cross the mark.
  RunFrames(29);
  EXPECT_EQ(ShownScreens(), Screens{});
  RunFrames(2);
  EXPECT_EQ(ShownScreens(), Screens{"TimeRewardedVideoScreen"});
  EXPECT_TRUE(ui().pausePress);
  EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(LevelsUIManagerTest, NoOfferOpensBehindALevelCompleteScreen) {
  CompleteLevel();
  ASSERT_TRUE(shown("Screens/LevelCompleteScreen"));
  ui().ShowTimeRewardedVideoScreen();
  ui().ShowHealthRewardedVideoScreen();
  // Two seconds at 60 frames a second, longer than the offer delay, so an offer that was merely
  // late would show up.
  RunFrames(120);
  EXPECT_EQ(ShownScreens(), Screens{"LevelCompleteScreen"});
  // A refused offer must not stop the game either, as there would be no offer screen to leave the
  // pause by.
  EXPECT_FALSE(ui().pausePress);
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(LevelsUIManagerTest, TimeRewardLeavesSeventyFiveSecondsAndHidesEveryScreen) {
  RunSceneTime(179.5);  // the countdown reaches 0 and asks for the offer
  EXPECT_TRUE(timer().TimesUp);
  // About 1.67 seconds, enough for the 1.5-second delay to run out and the offer to open.
  RunFrames(100);
  ASSERT_EQ(ShownScreens(), Screens{"TimeRewardedVideoScreen"});
  // Read while the offer holds the clock still. LevelTime is an end point on this clock, not a
  // remainder: at 181 seconds the reward would set it to 256.
  const double now = engine().time().timeSinceLevelLoad;
  ui().GetReward();
  EXPECT_FALSE(timer().TimesUp);
  EXPECT_FLOAT_EQ(timer().LevelTime, static_cast<float>(now) + 75.0f);
  EXPECT_EQ(ShownScreens(), Screens{});
  EXPECT_EQ(timeScale(), 1.0f);
  // The label is rewritten by a running frame, not by GetReward itself; 75 seconds read as 1:15.
  RunFrames(1);
  EXPECT_EQ(text("HUD/Timer/Countdown"), "1:15");
}

TEST_F(LevelsUIManagerTest, DecliningAnOfferShowsItsFailureScreenWithOneFailSound) {
  // Member function pointers let both offers run through the same steps, each with its own
  // request, refusal and failure screen.
  struct Case {
    void (game::LevelsUIManager::*request)();
    void (game::LevelsUIManager::*decline)();
    const char* failure;
  };
  const Case cases[] = {
      {&game::LevelsUIManager::ShowTimeRewardedVideoScreen,
       &game::LevelsUIManager::DismissRewardedVideoScreen, "TimesUpScreen"},
      {&game::LevelsUIManager::ShowHealthRewardedVideoScreen,
       &game::LevelsUIManager::DismissHealthRewardedVideoScreen, "GameOverScreen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    // A fresh scene for each case, since a refusal leaves its failure screen open and the music
    // muted.
    Open(kGameplay, 1);
    // Counted as a difference, so fail sounds from before this case do not matter.
    const int failsBefore = oneShots("LevelFail");
    (ui().*c.request)();
    RunFrames(100);
    ui().WatchVideo();  // no video is shown: the offer stays open
    // Only the number of screens is checked, because the two offers open different ones.
    EXPECT_EQ(ShownScreens().size(), 1u);
    EXPECT_EQ(timeScale(), 0.0f);
    (ui().*c.decline)();
    EXPECT_EQ(ShownScreens(), Screens{c.failure});
    EXPECT_EQ(oneShots("LevelFail") - failsBefore, 1);
    // The failure screen does not hold the game: refusing ends the offer's pause.
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(ui().pausePress);
    EXPECT_TRUE(musicMuted());  // the fail cue silences the music
  }
}

// Both delays start together, so both offers are due within the 100 frames. Pauses do not stack: a
// single reward call restores the time scale.
TEST_F(LevelsUIManagerTest, WithBothOffersPendingTheLaterReplacesTheEarlierAndOneResumeUnpauses) {
  ui().ShowTimeRewardedVideoScreen();
  ui().ShowHealthRewardedVideoScreen();
  RunFrames(100);
  // The health offer appears on the screen with this name.
  EXPECT_EQ(ShownScreens(), Screens{"BulletRewardedVideoScreen"});
  ui().GetHealthReward();
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(ui().pausePress);
  EXPECT_EQ(ShownScreens(), Screens{});
}

TEST_F(LevelsUIManagerTest, EnemyCounterAndBulletIcons) {
  ui().SetEnemyCount(3, 5);
  EXPECT_EQ(text("HUD/Enemies/Count"), "3 / 5");

  // The count doubles as the index of the icon to empty: 4 left empties Bullet5 and 0 left empties
  // Bullet1. Counts outside 0 to 4 match no icon.
  const struct {
    int left;
    int emptied;  // -1: no icon changes
  } cases[] = {{4, 4}, {0, 0}, {5, -1}, {-1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    // Reopened for each count, so that an icon emptied by the case before does not carry over and
    // the bullet panel starts hidden.
    Open(kGameplay, 1);
    EXPECT_FALSE(shown("HUD/Bullets"));
    ui().SetBulletCount(c.left);
    EXPECT_TRUE(shown("HUD/Bullets"));
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Object("HUD/Bullets/Bullet" + std::to_string(i + 1) + "/Filled").activeSelf(),
                i != c.emptied);
    }
  }
}

TEST_F(LevelsUIManagerTest, EnablingTheHudHidesTheTaskControls) {
  for (const char* p :
       {"HUD/Key", "HUD/Gun", "HUD/Baton", "HUD/Horse", "HUD/Enemies", "HUD/Skip"}) {
    // Reads the object's own flag, so a hidden parent cannot make this pass.
    EXPECT_FALSE(Object(p).activeSelf()) << p;
  }
  // The flag governs the open button inside the key control; the control itself appears with
  // either value.
  ui().EnableKeyButton(false);
  EXPECT_TRUE(shown("HUD/Key"));
  EXPECT_FALSE(Object("HUD/Key/Open").activeSelf());
  ui().EnableKeyButton(true);
  EXPECT_TRUE(shown("HUD/Key/Open"));
  ui().OpenJailLock();  // no player rig: only the button goes
  EXPECT_FALSE(Object("HUD/Key/Open").activeSelf());
  // Switching the canvases off and on runs the enabling step again, which must hide the key
  // control shown above.
  ui().EnableCanvases(false);
  ui().EnableCanvases(true);
  EXPECT_FALSE(Object("HUD/Key").activeSelf());
  // Still five after the second enabling, so the icons are not collected twice.
  EXPECT_EQ(ui().bulletsUI.size(), 5u);
}

// The scene has no player rig, so the calls must cope with its absence. The zoom flag belongs to
// the manager and flips regardless.
TEST_F(LevelsUIManagerTest, PlayerControlsWithoutAPlayerRigDoNothingButTheZoomToggleFlips) {
  ui().SetFireMode(true);
  ui().MountHorse();
  ui().SetZoom();
  EXPECT_TRUE(ui().isZoomPressed);
  ui().SetZoom();
  EXPECT_FALSE(ui().isZoomPressed);
}

TEST_F(LevelsUIManagerTest, HealthBarFillsByHealthAndLooksDangerousBelowThirty) {
  auto& bar = *Object("HUD/Health").GetComponent<engine::Image>();
  // The order matters, as each step starts from the bar the one before left. Health 0.5 keeps the
  // fill of 29, and exactly 30 already looks healthy.
  const struct {
    float health;
    float fill;
    const char* sprite;
  } steps[] = {
      {80, 0.8f, "health"}, {29, 0.29f, "danger"}, {0.5f, 0.29f, "danger"}, {30, 0.3f, "health"}};
  for (const auto& s : steps) {
    ui().ShowHealth(s.health, 100.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), s.fill) << s.health;
    EXPECT_EQ(bar.sprite->name, s.sprite) << s.health;
  }
  // Four calls but three fills, because 0.5 changes nothing. The sprite changes twice, to danger
  // at 29 and back at 30; 80 finds the healthy one in place.
  EXPECT_EQ(Records("fill", "path", "HUD/Health"), 3);
  EXPECT_EQ(Records("sprite", "path", "HUD/Health"), 2);
}

TEST_F(LevelsUIManagerTest, NextLevelRaisesTheNavigatorsLevelAndLogsTheLevelItStarts) {
  sdk::FirebaseManager::Instance()._FirebaseOkToUse = true;  // as after the SDK's start-up
  Open(kGameplay, 2);
  // Set apart from the navigator's level on purpose: an event named after this value could not
  // pass for one named after the level being started.
  game::LevelSelection::currentLevel() = 0;  // the first level was picked on the selection screen
  ui().GotoNextLevel();
  // The navigator goes from 2 to 3 within the call, before the next scene has loaded.
  EXPECT_EQ(game::SceneController::instance()->currentLevel, 3);
  EXPECT_EQ(Records("analytics", "name", "Onslaught2Started"), 1);
  EXPECT_EQ(Records("analytics", "name", "Onslaught1Started"), 0);
  EXPECT_EQ(game::LevelSelection::currentLevel(), 0);
  RunUntilScene(kObjective);
  EXPECT_EQ(activeIndex(), kObjective);
}

TEST_F(LevelsUIManagerTest, RestartAndMainMenuPutTheTimeScaleBack) {
  // Stops time without setting the pause flag, so Restart cannot rely on that flag to know that
  // the time scale needs putting back.
  ui().RateUsScreen();
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_FALSE(ui().pausePress);
  ui().Restart();
  EXPECT_EQ(timeScale(), 1.0f);
  RunUntilScene(kGameplay);
  EXPECT_EQ(activeIndex(), kGameplay);
  // The same check from a real pause, in the scene that Restart has just loaded.
  ui().Pause();
  ui().GotoMainMenu();
  EXPECT_EQ(timeScale(), 1.0f);
  RunUntilScene(kMenu);
  EXPECT_EQ(activeIndex(), kMenu);
}

TEST_F(LevelsUIManagerTest, RatingOpensTheStorePageAndStoresRateUs) {
  // Shown directly, without stopping time, so the rating has just this screen to close.
  ui().SetActiveScreen(game::ScreenName::RateUsScreen);
  ui().RateUsLikeIt();
  EXPECT_EQ(ShownScreens(), Screens{});
  EXPECT_EQ(Records("url", "url", "https://store.example/game"), 1);
  EXPECT_EQ(prefs().GetInt("RateUs"), 1);
  ui().MoreAppss();
  EXPECT_EQ(Records("url", "url", "https://store.example/developer"), 1);
}

}  // namespace
}  // namespace gametest
