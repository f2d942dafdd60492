/*
 * Drives the scene navigator through a small set of fixture scenes and checks the active scene,
 * the log lines and the number of loads requested. A move that is accepted raises isLoadingScene
 * at once and finishes over later frames, so the tests check the request first, run frames until
 * the navigator is idle, and then check the result. Accepted and refused moves each have a
 * parameterised suite on the same base fixture. Records are cleared after launch, but travelling
 * to a case's start scene adds to them again, so those suites take a count just before the move.
 */
#include "game/scene/scene_controller.h"

#include <functional>
#include <ostream>
#include <string>

#include "engine/ui/button.h"
#include "game_fixture.h"

namespace gametest {
namespace {

using engine::LogLevel;
using game::SceneController;

class SceneControllerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Start(FixtureDir("navigation"));
    records().clear();  // only what follows the launch's first load
  }
  SceneController& navigator() { return *SceneController::instance(); }
  int loadsRequested() { return CountRecords("scene", "step", "load requested"); }
  // Runs frames until the navigator is idle again (at most `limit`).
  int RunUntilIdle(int limit = 10) {
    // Returns 0 if no load is running. The limit stops a load that never finishes from hanging the
    // test; callers notice it because isLoadingScene is then still true.
    int frames = 0;
    while (navigator().isLoadingScene && frames < limit) {
      engine().RunFrame();
      ++frames;
    }
    return frames;
  }
};

TEST_F(SceneControllerTest, FirstNavigatorSurvivesLoadsAndLaterCopiesRemoveThemselves) {
  ASSERT_TRUE(SceneController::instance());
  // The address is kept so that later checks compare identity: an equal-looking navigator from
  // another scene would not pass.
  SceneController* first = SceneController::instance().Get();
  EXPECT_EQ(first->gameObject().sceneHandle(), 0) << "kept alive across loads";
  // The first navigator carries 4 and the copy in scene 1 carries 9, so reading 4 after a load
  // shows that the copy neither took over nor overwrote the value.
  EXPECT_EQ(first->currentLevel, 4);

  first->NextScene();
  RunUntilIdle();
  ASSERT_EQ(activeIndex(), 1);
  // The copy in the new scene (currentLevel 9) has removed its own object by now.
  EXPECT_EQ(SceneController::instance().Get(), first);
  EXPECT_EQ(first->currentLevel, 4);
  // Counting components proves the copy is really gone, which checking instance() alone would not
  // show.
  EXPECT_EQ(engine().FindObjectsOfType<SceneController>(true).size(), 1u);

  first->GotoScene(4);
  RunUntilIdle();
  EXPECT_EQ(activeIndex(), 4);
  EXPECT_EQ(SceneController::instance().Get(), first);
  EXPECT_EQ(first->currentLevel, 4);
  EXPECT_EQ(engine().FindObjectsOfType<SceneController>(true).size(), 1u);
}

TEST_F(SceneControllerTest, SecondTapDuringALoadStartsNoSecondLoad) {
  auto* next = Object("Canvas/Next").GetComponent<engine::Button>();
  auto* fourth = Object("Canvas/Fourth").GetComponent<engine::Button>();
  // No frame runs between these three presses, so the first one has to raise isLoadingScene
  // immediately for the other two to be ignored.
  next->onClick.Invoke();
  next->onClick.Invoke();
  fourth->onClick.Invoke();
  EXPECT_TRUE(navigator().isLoadingScene);
  engine().RunFrame();
  navigator().NextScene();  // still loading
  navigator().GotoMainMenu();
  RunUntilIdle();

  EXPECT_FALSE(navigator().isLoadingScene);
  EXPECT_EQ(activeIndex(), 1);
  EXPECT_EQ(loadsRequested(), 1);
  EXPECT_EQ(CountLines(LogLevel::Info, "Loading scene: 1"), 1);
  // Extra frames would bring out a move that had been queued during the load instead of dropped.
  RunFrames(5);
  EXPECT_EQ(activeIndex(), 1);
}

// One accepted move: from is the scene to start in, to is the build index expected afterwards.
struct MoveCase {
  const char* name;
  int from;
  std::function<void(SceneController&)> move;
  int to;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// MoveCase. Without it a failing case is printed as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.name;
}

class SceneMoveTest : public SceneControllerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SceneMoveTest, LoadsTheSceneAndGoesIdleWhenItIsDone) {
  const MoveCase& c = GetParam();
  // Launch already leaves scene 0 active, so only other start scenes need a load of their own.
  if (c.from != 0) {
    navigator().GotoScene(c.from);
    RunUntilIdle();
  }
  ASSERT_EQ(activeIndex(), c.from);
  // For a start in scene 2 the trip there has already requested one load, so the move itself must
  // bring the count from 1 to 2.
  const int before = loadsRequested();

  c.move(navigator());
  EXPECT_TRUE(navigator().isLoadingScene);
  // Going from scene 3 to scene 3 logs the same line twice, once for the trip to the start scene
  // and once for the move under test.
  EXPECT_EQ(CountLines(LogLevel::Info, "Loading scene: " + std::to_string(c.to)),
            c.from == c.to ? 2 : 1);
  const int frames = RunUntilIdle();
  EXPECT_GT(frames, 1) << "a load takes at least one frame";
  EXPECT_FALSE(navigator().isLoadingScene);
  EXPECT_EQ(activeIndex(), c.to);
  EXPECT_EQ(loadsRequested(), before + 1);
  EXPECT_EQ(navigator().getSceneNumber(), c.to);
  EXPECT_EQ(CountLevel(LogLevel::Warning), 0);
}

// The indexes cover both ends of the build, 0 and 5. MainMenu relies on the default menu index 1,
// while MainMenuElsewhere sets 2 first to show that the field is read at the time of the call. The
// last lambda puts the case name into the test name, so names must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Moves, SceneMoveTest,
    ::testing::Values(MoveCase{"Next", 2, [](SceneController& s) { s.NextScene(); }, 3},
                      MoveCase{"Previous", 2, [](SceneController& s) { s.PreviousScene(); }, 1},
                      MoveCase{"PreviousToFirst", 1, [](SceneController& s) { s.PreviousScene(); },
                               0},
                      MoveCase{"NextToLast", 4, [](SceneController& s) { s.NextScene(); }, 5},
                      MoveCase{"MainMenu", 4, [](SceneController& s) { s.GotoMainMenu(); }, 1},
                      MoveCase{"MainMenuElsewhere", 4,
                               [](SceneController& s) {
                                 s.MainMenuSceneNo = 2;
                                 s.GotoMainMenu();
                               },
                               2},
                      MoveCase{"GotoLast", 0, [](SceneController& s) { s.GotoScene(5); }, 5},
                      MoveCase{"GotoItself", 3, [](SceneController& s) { s.GotoScene(3); }, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  int from;
  std::function<void(SceneController&)> move;
  const char* warning;
  int sceneNumber;  // what SceneNumber reads afterwards
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusedMoveTest : public SceneControllerTest,
                        public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedMoveTest, WarnsAndStaysIdle) {
  const RefusedCase& c = GetParam();
  if (c.from != 0) {
    navigator().GotoScene(c.from);
    RunUntilIdle();
  }
  ASSERT_EQ(activeIndex(), c.from);
  // 77 is no scene index here, so it marks the field as untouched. The next and previous moves
  // overwrite it with the current index even when refused (5 and 0), while a refused GotoScene
  // leaves 77 in place.
  navigator().SceneNumber = 77;
  const int before = loadsRequested();

  c.move(navigator());
  EXPECT_EQ(CountLines(LogLevel::Warning, c.warning), 1);
  EXPECT_FALSE(navigator().isLoadingScene);
  EXPECT_EQ(navigator().SceneNumber, c.sceneNumber);
  // A load wrongly started by the refused move would get time to change the active scene here.
  RunFrames(4);
  EXPECT_EQ(activeIndex(), c.from);
  EXPECT_EQ(loadsRequested(), before);
  EXPECT_EQ(CountLevel(LogLevel::Error), 0);

  // Still idle: the next valid move goes through.
  navigator().GotoScene(2);
  EXPECT_TRUE(navigator().isLoadingScene);
}

// The refused indexes lie directly outside the valid range 0 to 5: -1 and 6, each reached both by
// a relative move and by a direct one.
INSTANTIATE_TEST_SUITE_P(
    Refused, RefusedMoveTest,
    ::testing::Values(
        RefusedCase{"NextInLastScene", 5, [](SceneController& s) { s.NextScene(); },
                    "Next scene index 6 does not exist in build settings!", 5},
        RefusedCase{"PreviousInFirstScene", 0, [](SceneController& s) { s.PreviousScene(); },
                    "Previous scene index -1 is invalid!", 0},
        RefusedCase{"GotoMinusOne", 3, [](SceneController& s) { s.GotoScene(-1); },
                    "Scene index -1 is invalid or does not exist in build settings!", 77},
        RefusedCase{"GotoPastTheBuild", 3, [](SceneController& s) { s.GotoScene(6); },
                    "Scene index 6 is invalid or does not exist in build settings!", 77}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gametest
