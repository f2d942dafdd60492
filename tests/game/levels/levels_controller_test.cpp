/*
 * Runs the level flow against a fixture scene: picking the level object, stepping through its task
 * slots, and the unlocks, screens, sounds and best times that completion brings. A test sets
 * preferences, loads a level, advances with ChangeTask and then reads object flags, preferences
 * and the recorded events. The level number has to be set before the scene loads, because the
 * start steps in the next frame work from it. Each load replaces the scene and its controllers
 * while preferences carry over, so the table tests set or delete their keys before every case.
 */
#include "game/levels/levels_controller.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_controller.h"
#include "game/scene/scene_controller.h"
#include "game/sound/sound_manager.h"
#include "game/timer/timer.h"
#include "game/ui/levels_ui_manager.h"
#include "game_fixture.h"

namespace gametest {
namespace {

using game::Task;

constexpr int kGameplayScene = 1;
// Names under "Screens" in the scene. shownScreens returns them in this order, so expected lists
// must follow it too.
const char* const kScreens[] = {"Pause",  "LevelComplete", "LastLevelComplete",
                                "RateUs", "TimesUp",       "GameOver"};

// Writes a log line on its first per-frame step, so tests can tell what happened before it.
class FirstFrameMark : public engine::Component {
 public:
  void Update() override {
    if (!done_) engine::Debug::Log("first frame");
    done_ = true;
  }

 private:
  // Keeps the mark to a single line, so its place in the records is the first per-frame step and
  // not a later one.
  bool done_ = false;
};

class LevelsControllerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Start(FixtureDir("levels"));
  }

  // Loads the gameplay scene for `level`; the start steps run in the next frame.
  void LoadLevel(int level) {
    // Must come before the load: the new scene takes its level from here when its start steps run.
    game::SceneController::instance()->currentLevel = level;
    engine().scenes().LoadSceneNow(kGameplayScene);
  }
  // Runs the one frame that carries the start steps, so on return the first task is already
  // started, or the level already completed if it has no tasks.
  void PlayLevel(int level) {
    LoadLevel(level);
    engine().RunFrame();
  }

  engine::PreferencesStore& prefs() { return engine().prefs(); }
  // Goes through the shared instance on each call, because a scene load replaces the controller
  // and a stored reference would belong to the old scene.
  game::LevelsController& levels() { return *game::GameController::instance()->m_levelController; }
  void ChangeTask() { game::GameController::instance()->m_levelController->ChangeTask(); }
  void FinishLevel() {
    // The limit of 20 ends the loop for a level that never completes. The assertion after it then
    // fails, but it leaves only this helper; the calling test goes on.
    for (int i = 0; i < 20 && !levels().m_level.areAllTasksComplete(); ++i) ChangeTask();
    ASSERT_TRUE(levels().m_level.areAllTasksComplete());
  }
  int achievementSounds() {
    return engine().State<engine::AudioSystem>().Counts("Achievement").oneShots;
  }
  // Reads the object's own flag and takes no account of its parents, so a child of a hidden object
  // can still count as active.
  bool active(const std::string& path) { return Object(path).activeSelf(); }
  bool screen(const std::string& name) { return active("Screens/" + name); }
  std::vector<std::string> shownScreens() {
    std::vector<std::string> out;
    for (const char* s : kScreens) {
      if (screen(s)) out.push_back(s);
    }
    return out;
  }
  // Whether the object at `path` was ever activated at run time.
  bool everActivated(const std::string& path) {
    // Searches the recorded events and not the present state, so it also finds an object that was
    // switched on and then off again.
    for (const auto& r : records()) {
      if (r["kind"] == "active" && r["path"] == path && r["value"] == true) return true;
    }
    return false;
  }
  std::string objectiveLine() {
    return Object("HUDCanvas/Objective").GetComponent<engine::Text>()->text;
  }
};

TEST_F(LevelsControllerTest, WalksCameraViewGuardAndShootingTasks) {
  PlayLevel(1);
  const std::string level = "GameController/Levels/Level1/";
  EXPECT_EQ(levels().currentLevel, 1);
  EXPECT_EQ(levels().m_level.m_Tasks,
            (std::vector<Task>{Task::CameraViewTask, Task::none, Task::ShootingTask, Task::none}));
  // The list ends with a sentinel slot that has no object behind it. Reaching it is what completes
  // the level.
  EXPECT_FALSE(levels().m_level.m_TaskObjects.back());
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(active("GameController/Levels/Level" + std::to_string(i)), i == 1) << i;
  }
  EXPECT_TRUE(active(level + "CameraViewTask_Intro"));
  EXPECT_FALSE(active(level + "Guard"));
  EXPECT_FALSE(active(level + "ShootingTask"));
  EXPECT_EQ(levels().m_level.currentTaskNo, 0);
  EXPECT_EQ(achievementSounds(), 0) << "starting the first task plays no sound";

  // One advance goes from slot 0 to slot 2: the guard in between is a character, is stepped over
  // without being activated, and adds no sound of its own.
  ChangeTask();
  EXPECT_FALSE(active(level + "CameraViewTask_Intro"));
  EXPECT_FALSE(active(level + "Guard"));
  EXPECT_FALSE(everActivated(level + "Guard"));
  EXPECT_TRUE(active(level + "ShootingTask"));
  EXPECT_EQ(levels().m_level.currentTaskNo, 2);
  EXPECT_EQ(achievementSounds(), 1);
  EXPECT_TRUE(shownScreens().empty());

  // Task controllers advance through a delayed call by name.
  levels().Invoke("ChangeTask", 1.5f);
  const double from = engine().time().time;
  // 1.45 and 1.55 lie on either side of the 1.5 second delay, so the advance can come neither
  // early nor late by more than a few frames.
  RunUntil(from + 1.45);
  EXPECT_TRUE(active(level + "ShootingTask"));
  RunUntil(from + 1.55);
  EXPECT_FALSE(active(level + "ShootingTask"));
  EXPECT_TRUE(levels().m_level.areAllTasksComplete());
  // The index comes to rest on the sentinel, slot 3, after the three slots with objects.
  EXPECT_EQ(levels().m_level.currentTaskNo, 3);
  EXPECT_EQ(achievementSounds(), 2);
  EXPECT_EQ(shownScreens(), std::vector<std::string>{"LevelComplete"});
  EXPECT_EQ(prefs().GetInt("LevelsUnlocked"), 2);

  // A completed level ignores further requests: no unlock, screen or sound again.
  prefs().SetInt("LevelsUnlocked", 0);
  Object("Screens/LevelComplete").SetActive(false);
  // With the unlock lowered to 0 and the screen hidden, a second completion would show at once, by
  // raising the value to 2 or showing the screen again.
  ChangeTask();
  EXPECT_EQ(levels().m_level.currentTaskNo, 3);
  EXPECT_EQ(achievementSounds(), 2);
  EXPECT_TRUE(shownScreens().empty());
  EXPECT_EQ(prefs().GetInt("LevelsUnlocked"), 0);
  EXPECT_EQ(CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(LevelsControllerTest, TaskSlotsFollowTheNameFragmentRules) {
  PlayLevel(5);
  const std::string level = "GameController/Levels/Level5/";
  // shootingtask, ShootingTask_GameCompleteTask, nonePickUpTask, FreeApesTask_Jail, Cowboy,
  // GameCompleteTask, then the sentinel.
  EXPECT_EQ(levels().m_level.m_Tasks,
            (std::vector<Task>{Task::none, Task::ShootingTask, Task::none, Task::FreeApesTask,
                               Task::none, Task::GameCompleteTask, Task::none}));
  // Fragments are case-sensitive, so "shootingtask" is a character. A name with two fragments,
  // such as "ShootingTask_GameCompleteTask", counts as the shooting task, and "nonePickUpTask"
  // counts as none.
  EXPECT_EQ(levels().m_level.currentTaskNo, 1) << "the leading character slot is stepped over";
  EXPECT_TRUE(active(level + "ShootingTask_GameCompleteTask"));
  ChangeTask();
  EXPECT_TRUE(active(level + "FreeApesTask_Jail"));
  EXPECT_EQ(levels().m_level.currentTaskNo, 3);
  // Goes from slot 3 to slot 5, over "Cowboy"; the advance before it went from 1 to 3 in the same
  // way.
  ChangeTask();
  EXPECT_TRUE(active(level + "GameCompleteTask"));
  ChangeTask();
  EXPECT_TRUE(levels().m_level.areAllTasksComplete());
  EXPECT_EQ(achievementSounds(), 3) << "one per finished task, none for characters";
  for (const char* character : {"shootingtask", "nonePickUpTask", "Cowboy"}) {
    EXPECT_FALSE(everActivated(level + character)) << character;
    EXPECT_FALSE(active(level + character)) << character;
  }
}

TEST_F(LevelsControllerTest, LevelWithoutTasksCompletesBeforeTheFirstFrame) {
  prefs().SetInt("RateUs", 1);
  // LoadLevel and not PlayLevel, so the mark can be added before the first frame runs. Otherwise
  // the start steps would already be over when it is created.
  LoadLevel(2);
  engine().CreateObject("Mark").AddComponent<FirstFrameMark>();
  engine().RunFrame();

  ASSERT_TRUE(levels().m_level.areAllTasksComplete());
  EXPECT_EQ(levels().m_level.m_Tasks, std::vector<Task>{Task::none});
  EXPECT_EQ(prefs().GetInt("LevelsUnlocked"), 3);
  EXPECT_EQ(achievementSounds(), 0);
  // The level-complete screen came up in the start step, before any per-frame step.
  int shownAt = -1, firstFrameAt = -1;
  for (int i = 0; i < static_cast<int>(records().size()); ++i) {
    const auto& r = records()[static_cast<std::size_t>(i)];
    if (r["kind"] == "active" && r["path"] == "Screens/LevelComplete" && r["value"] == true) {
      shownAt = i;
    }
    if (r["kind"] == "log" && r["text"] == "first frame") firstFrameAt = i;
  }
  ASSERT_GE(shownAt, 0);
  ASSERT_GE(firstFrameAt, 0);
  EXPECT_LT(shownAt, firstFrameAt);
}

TEST_F(LevelsControllerTest, CompletionRaisesTheUnlockedLevelOnly) {
  struct Case {
    int level;
    std::optional<int> before;
    std::optional<int> after;
  };
  // Completing level n raises the stored value to n + 1 but never lowers it: level 4 turns 4 into
  // 5 and leaves 6 alone. An absent value counts as lower. Level 10 is the last, so finishing it
  // writes nothing, not even a missing key.
  const Case cases[] = {
      {4, 4, 5},
      {4, 6, 6},
      {4, std::nullopt, 5},
      {4, 5, 5},
      {9, 9, 10},
      {10, 10, 10},
      {10, std::nullopt, std::nullopt},
      {10, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " from " +
                 (c.before ? std::to_string(*c.before) : "absent"));
    if (c.before) {
      prefs().SetInt("LevelsUnlocked", *c.before);
    } else {
      prefs().DeleteKey("LevelsUnlocked");
    }
    PlayLevel(c.level);
    FinishLevel();
    // Checks for the key itself, since reading the value alone would not tell an absent one from a
    // default.
    EXPECT_EQ(prefs().HasKey("LevelsUnlocked"), c.after.has_value());
    if (c.after) {
      EXPECT_EQ(prefs().GetInt("LevelsUnlocked"), *c.after);
    }
  }
}

TEST_F(LevelsControllerTest, LastLevelShowsOnlyTheLastLevelCompleteScreen) {
  PlayLevel(10);
  // Two screens are already up when the level ends, so the result shows that completion hides them
  // and does not just add its own.
  Object("Screens/Pause").SetActive(true);
  Object("Screens/RateUs").SetActive(true);
  FinishLevel();
  EXPECT_EQ(shownScreens(), std::vector<std::string>{"LastLevelComplete"});
}

TEST_F(LevelsControllerTest, RateUsScreenAfterLevelThreeAlwaysAndLevelSevenUntilRated) {
  struct Case {
    int level;
    bool rated;
    std::vector<std::string> screens;
  };
  // Level 3 brings up the rating screen even when "RateUs" is set, while level 7 does so only when
  // it is not. The levels around them show that others leave it out.
  const std::vector<Case> cases = {
      {3, false, {"LevelComplete", "RateUs"}}, {3, true, {"LevelComplete", "RateUs"}},
      {7, false, {"LevelComplete", "RateUs"}}, {7, true, {"LevelComplete"}},
      {4, false, {"LevelComplete"}},           {6, false, {"LevelComplete"}},
      {8, false, {"LevelComplete"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.rated ? " rated" : " not rated"));
    if (c.rated) {
      prefs().SetInt("RateUs", 1);
    } else {
      prefs().DeleteKey("RateUs");
    }
    PlayLevel(c.level);
    FinishLevel();
    EXPECT_EQ(shownScreens(), c.screens);
  }
}

TEST_F(LevelsControllerTest, ObjectiveLineIsTheEntryAfterTheUnlockedLevel) {
  struct Case {
    std::optional<int> unlocked;
    std::string line;
  };
  // The stored number is used as a zero-based index, and an absent one counts as 0: 1 picks the
  // second entry, 10 the eleventh. Numbers outside the list, 11 and -5, leave the text as the
  // scene has it.
  const Case cases[] = {
      {std::nullopt, "objective 1"},    {1, "objective 2"}, {10, "objective 11"},
      {11, "objective from the scene"},  // past the last entry: the line keeps its text
      {-5, "objective from the scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    if (c.unlocked) {
      prefs().SetInt("LevelsUnlocked", *c.unlocked);
    } else {
      prefs().DeleteKey("LevelsUnlocked");
    }
    PlayLevel(1);
    EXPECT_EQ(objectiveLine(), c.line);
  }
}

TEST_F(LevelsControllerTest, ReplayAfterCompletionShowsTheNextObjective) {
  prefs().SetInt("LevelsUnlocked", 1);
  PlayLevel(1);
  EXPECT_EQ(objectiveLine(), "objective 2");
  FinishLevel();
  EXPECT_EQ(prefs().GetInt("LevelsUnlocked"), 2);
  // Level 1 is played again, but the line goes by the stored unlock, now 2, and not by the level
  // being played.
  PlayLevel(1);
  EXPECT_EQ(objectiveLine(), "objective 3");
}

TEST_F(LevelsControllerTest, LevelNumberWithoutALevelObjectShowsNoLevel) {
  // The scene has levels 1 to 10, so these fall just below, further below and just above the
  // range.
  for (int level : {0, -1, 11}) {
    SCOPED_TRACE(level);
    PlayLevel(level);
    for (int i = 1; i <= 10; ++i) {
      EXPECT_FALSE(active("GameController/Levels/Level" + std::to_string(i)));
    }
    // With no level chosen an advance must do nothing: it must not count as completion, show a
    // screen, write the unlock or play a sound.
    ChangeTask();
    EXPECT_FALSE(levels().m_level.areAllTasksComplete());
    EXPECT_TRUE(shownScreens().empty());
    EXPECT_FALSE(prefs().HasKey("LevelsUnlocked"));
    EXPECT_EQ(achievementSounds(), 0);
  }
  EXPECT_EQ(CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(LevelsControllerTest, AdvancingShowsTheHudCanvasesAgain) {
  PlayLevel(1);
  game::LevelsUIManager::instance()->EnableCanvases(false);
  EXPECT_FALSE(active("HUD"));
  EXPECT_FALSE(active("HUDCanvas"));
  // The canvases were hidden just before, so it is the advance itself that shows them again.
  ChangeTask();
  EXPECT_TRUE(active("HUD"));
  EXPECT_TRUE(active("HUDCanvas"));
}

TEST_F(LevelsControllerTest, SharedInstancesBelongToTheLoadedGameplayScene) {
  PlayLevel(1);
  // Copies of the handles, kept over the next scene load so that they can be compared with the new
  // instances.
  const auto ui = game::LevelsUIManager::instance();
  const auto sound = game::SoundManager::instance();
  const auto gc = game::GameController::instance();
  ASSERT_TRUE(ui && sound && gc);
  EXPECT_EQ(&gc->m_levelController->gameObject(), &Object("GameController/Levels"));
  EXPECT_FALSE(active("HUDCanvas/SkipTask")) << "the task-skip button is hidden at creation";

  // A second sound hub in the same scene leaves the registered one in place.
  engine().CreateObject("ExtraSounds").AddComponent<game::SoundManager>();
  // The first hub keeps its place as the shared instance; a later one does not push it out.
  EXPECT_EQ(game::SoundManager::instance(), sound);

  PlayLevel(3);
  EXPECT_TRUE(game::LevelsUIManager::instance());
  EXPECT_TRUE(game::SoundManager::instance());
  EXPECT_TRUE(game::GameController::instance());
  // A valid instance alone would not prove a change. Comparing it with the kept handle shows that
  // the old scene's object was replaced.
  EXPECT_FALSE(game::LevelsUIManager::instance() == ui);
  EXPECT_FALSE(game::SoundManager::instance() == sound);
  EXPECT_FALSE(game::GameController::instance() == gc);
  EXPECT_EQ(levels().currentLevel, 3);
}

TEST_F(LevelsControllerTest, GameControllerFindsAnInactiveLevelsController) {
  engine().scenes().LoadSceneNow(2);
  engine().RunFrame();
  const auto& gc = game::GameController::instance();
  ASSERT_TRUE(gc);
  ASSERT_TRUE(gc->m_levelController);
  EXPECT_FALSE(gc->m_levelController->gameObject().activeInHierarchy());
  // -1 is the value before any task has started. The controller is found although its object is
  // inactive, but its start steps do not run.
  EXPECT_EQ(gc->m_levelController->m_level.currentTaskNo, -1) << "an inactive flow never starts";
}

TEST_F(LevelsControllerTest, CompletionShowsTheTimeAndKeepsTheBest) {
  struct Case {
    double finishAt;  // seconds since the scene was loaded
    std::optional<int> storedBefore;
    std::string shown;
    std::optional<int> storedAfter;
  };
  // Level 4's countdown ends at 130 s; the completion time shown is five seconds less than is
  // left.
  const Case cases[] = {
      {87.3, std::nullopt, "0:37", 37},
      {87.3, 36, "0:37", 37},
      {87.3, 50, "0:37", 50},
      {124.5, std::nullopt, "0:0", std::nullopt},
      {127.9, std::nullopt, "0:-3", std::nullopt},
      {0.5, std::nullopt, "2:4", 124},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    if (c.storedBefore) {
      prefs().SetInt("levelTimeValue4", *c.storedBefore);
    } else {
      prefs().DeleteKey("levelTimeValue4");
    }
    PlayLevel(4);
    // Counts from the latest scene load, so each case starts again from zero. The epsilon keeps
    // rounding in the summed frame times from adding one more frame.
    while (engine().time().timeSinceLevelLoad + engine::kTimeEpsilon < c.finishAt) {
      engine().RunFrame();
    }
    FinishLevel();
    EXPECT_EQ(Object("Screens/LevelComplete/TimeBox/TimeText").GetComponent<engine::Text>()->text,
              c.shown);
    EXPECT_EQ(prefs().HasKey("levelTimeValue4"), c.storedAfter.has_value());
    if (c.storedAfter) {
      EXPECT_EQ(prefs().GetInt("levelTimeValue4"), *c.storedAfter);
    }
  }
}

TEST_F(LevelsControllerTest, TimerWritesMinutesAndSecondsWithoutZeroFill) {
  PlayLevel(1);
  auto* timer = Object("HUDCanvas/Timer").GetComponent<game::Timer>();
  auto* text = Object("HUDCanvas/Timer/Countdown").GetComponent<engine::Text>();
  struct Case {
    int seconds;
    const char* shown;
  };
  // Minutes and seconds come from integer division by 60 and its remainder, both of which keep the
  // sign: -65 gives -1 and -5, hence "-1:-5". Seconds are not padded, so 125 reads "2:5".
  const Case cases[] = {{125, "2:5"}, {59, "0:59"}, {60, "1:0"},
                        {0, "0:0"},   {-3, "0:-3"}, {-65, "-1:-5"}};
  for (const Case& c : cases) {
    timer->SetTime(text, c.seconds);
    EXPECT_EQ(text->text, c.shown);
  }
  // The fields still hold the parts of the last case, -65.
  EXPECT_EQ(timer->_timeMinutes, -1);
  EXPECT_EQ(timer->_timeSeconds, -5);
}

TEST_F(LevelsControllerTest, ScreenHelpers) {
  PlayLevel(1);
  auto& ui = *game::LevelsUIManager::instance();
  // SetActiveScreen only adds a screen, so both stay up, whereas LockScreens hides the others and
  // leaves just the one it is given.
  ui.SetActiveScreen(game::ScreenName::PauseScreen);
  ui.SetActiveScreen(game::ScreenName::RateUsScreen);
  EXPECT_EQ(shownScreens(), (std::vector<std::string>{"Pause", "RateUs"}));
  ui.LockScreens(game::ScreenName::LevelCompleteScreen);
  EXPECT_EQ(shownScreens(), std::vector<std::string>{"LevelComplete"});
  const auto& audio = engine().State<engine::AudioSystem>();
  EXPECT_EQ(audio.Counts("LevelFail").oneShots, 0);
  auto* music = Object("Sounds/Music").GetComponent<engine::AudioSource>();
  EXPECT_FALSE(music->mute);

  // The two losing screens also play the fail sound and mute the music, which LevelComplete did
  // not.
  ui.LockScreens(game::ScreenName::TimesUpScreen);
  EXPECT_EQ(shownScreens(), std::vector<std::string>{"TimesUp"});
  EXPECT_EQ(audio.Counts("LevelFail").oneShots, 1);
  EXPECT_TRUE(music->mute);
  ui.LockScreens(game::ScreenName::GameOverScreen);
  EXPECT_EQ(audio.Counts("LevelFail").oneShots, 2);
  // Given `none`, LockScreens hides the current screen and shows no other.
  ui.LockScreens(game::ScreenName::none);
  EXPECT_TRUE(shownScreens().empty());
}

}  // namespace
}  // namespace gametest
