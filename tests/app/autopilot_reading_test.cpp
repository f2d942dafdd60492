#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/level_player.h"
#include "app/autopilot/menu_reader.h"
#include "app/autopilot/scene_reading.h"
#include "app/autopilot/shown_screens.h"
#include "app/autopilot/story_player.h"
#include "app/launch/app.h"
#include "app/launch/embedded_content.h"
#include "app/launch/registration.h"
#include "app_test_support.h"
#include "engine/core/scene.h"
#include "game/gameplay/game_controller.h"
#include "game/level_selection/objective_manager.h"
#include "game/levels/levels_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/scene/splash_controller.h"
#include "game/ui/levels_ui_manager.h"

namespace {

using apptest::AppTest;

// The shipped game started on the gameplay scene at `level`, with no autopilot of its own; with
// `until`, it runs until that time instead of stopping once its input is idle.
std::unique_ptr<app::App> GameplayAt(int level, const char* until = nullptr) {
  app::RegisterComponents();
  app::LaunchOptions o;
  o.startScene = "GamePlay";
  o.level = level;
  o.autopilot = false;
  if (until != nullptr) o.until = {app::StopCondition::Parse(until)};
  auto app = std::make_unique<app::App>(app::EmbeddedContent(), platform::World::Default(), o,
                                        std::nullopt);
  app->Start();
  return app;
}

// The active task of the level shown, found as the story player finds it.
engine::GameObject* ActiveTask() {
  const game::GameController* gc = game::GameController::instance().Get();
  const game::LevelsController* flow = gc ? gc->m_levelController.Get() : nullptr;
  engine::GameObject* level = flow ? app::ActiveChild(flow->gameObject()) : nullptr;
  return level ? app::ActiveChild(*level) : nullptr;
}

// Objects made in a running game's engine, which runs on this thread while the test does.
class SceneReadingTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    app_ = GameplayAt(1);
    scope_.emplace(app_->engine());
  }
  engine::GameObject& Make(const char* name, engine::GameObject* parent = nullptr) {
    return app_->engine().CreateObject(name, parent);
  }
  engine::Engine& engine() { return app_->engine(); }

 private:
  std::unique_ptr<app::App> app_;
  std::optional<engine::Engine::Scope> scope_;  // ends before the app does
};

TEST_F(SceneReadingTest, PathTextFollowsRenamesAndMoves) {
  engine::GameObject& root = Make("Root");
  engine::GameObject& mid = Make("Mid", &root);
  engine::GameObject& leaf = Make("Leaf", &mid);
  const std::vector<engine::GameObject*> objects = {&root, &mid, &leaf};
  // One text per object, kept between checks as the players keep theirs; the first starts
  // longer than any answer, so nothing of it may stay.
  std::vector<std::string> texts(objects.size());
  texts[0].assign(200, 'x');
  auto check = [&](const char* when) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      app::SetToPath(texts[i], "at ", *objects[i], "; done");
      EXPECT_EQ(texts[i], "at " + objects[i]->Path() + "; done") << when;
      EXPECT_TRUE(app::PathIs(*objects[i], objects[i]->Path())) << when;
    }
  };
  check("as made");
  EXPECT_EQ(texts[2], "at Root/Mid/Leaf; done");
  mid.SetName("Renamed");
  check("after a rename");
  EXPECT_EQ(texts[2], "at Root/Renamed/Leaf; done");
  leaf.transform().SetParent(nullptr);
  check("after a move to the top");
  EXPECT_EQ(texts[2], "at Leaf; done");

  // Near misses: a name cut short at either end, a missing or extra level, a name holding '/'.
  leaf.transform().SetParent(&mid.transform());
  for (const char* other : {"Root/Renamed/Lea", "oot/Renamed/Leaf", "Renamed/Leaf",
                            "X/Root/Renamed/Leaf", "Root//Leaf", "RootRenamed/Leaf", ""}) {
    EXPECT_FALSE(app::PathIs(leaf, other)) << other;
  }
  mid.SetName("Re/named");
  EXPECT_TRUE(app::PathIs(leaf, "Root/Re/named/Leaf"));
  EXPECT_FALSE(app::PathIs(leaf, "Root/Re/Leaf"));
}

class Marker : public engine::Component {};

// The autopilot finds cameras and targets' damage this way; the lookup stops at the first. The
// players keep one ChildLookup across frames: it must find what the lookup finds after every
// change of activity or structure.
TEST_F(SceneReadingTest, ChildLookupFindsTheFirstActiveInTreeOrder) {
  engine::GameObject& root = Make("Root");
  engine::GameObject& a = Make("A", &root);
  engine::GameObject& b = Make("B", &root);
  engine::GameObject& c = Make("C", &b);
  engine::GameObject& d = Make("D", &b);
  Marker& inA = a.AddComponent<Marker>();
  Marker& inC = c.AddComponent<Marker>();
  Marker& inD = d.AddComponent<Marker>();
  app::ChildLookup<Marker> kept;
  auto check = [&](const Marker* expected, const char* when) {
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), expected) << when;
    EXPECT_EQ(kept.Find(root), expected) << when;
  };
  check(&inA, "the first in tree order");
  a.SetActive(false);
  check(&inC, "an inactive object is passed over");
  b.SetActive(false);
  check(nullptr, "nothing active carries one");
  b.SetActive(true);
  Marker& onRoot = root.AddComponent<Marker>();
  check(&onRoot, "the object's own comes first");
  root.SetActive(false);
  check(nullptr, "an inactive root");
  root.SetActive(true);
  engine().Destroy(onRoot);
  check(&inC, "a component queued for destruction is passed over");
  c.transform().SetParent(nullptr);
  check(&inD, "a child moved out of the tree is passed over");
  a.transform().SetParent(&d.transform());
  a.SetActive(true);
  check(&inD, "a child moved in is found in its new place");
  d.SetActive(false);
  check(nullptr, "moved with its parent out of sight");
  EXPECT_EQ(kept.Find(c), &inC) << "another root";
}

// The level player keeps the aimed target's collider this way: after every change it must find
// what the lookup finds.
TEST_F(SceneReadingTest, ComponentLookupFollowsTheObjectsComponents) {
  engine::GameObject& a = Make("A");
  engine::GameObject& b = Make("B");
  app::ComponentLookup<Marker> kept;
  auto check = [&](engine::GameObject& o, const Marker* expected, const char* when) {
    EXPECT_EQ(o.GetComponent<Marker>(), expected) << when;
    EXPECT_EQ(kept.Find(o), expected) << when;
  };
  check(a, nullptr, "none yet");
  Marker& first = a.AddComponent<Marker>();
  check(a, &first, "one attached");
  Marker& second = a.AddComponent<Marker>();
  check(a, &first, "the first of two");
  a.SetActive(false);
  check(a, &first, "whatever the object's activity");
  engine().Destroy(first);
  check(a, &second, "a component queued for destruction is passed over");
  check(b, nullptr, "another object");
  Marker& onB = b.AddComponent<Marker>();
  check(b, &onB, "attached to the other object");
  check(a, &second, "back to the first object");
}

// The story player finds the active task (the first active child of the first active child of
// the levels controller) every frame and keeps it between frames; after each change it must find
// what a fresh read finds.
TEST_F(SceneReadingTest, ActiveGrandchildLookupFollowsActivityAndStructure) {
  engine::GameObject& flow = Make("Flow");
  engine::GameObject& one = Make("One", &flow);
  engine::GameObject& two = Make("Two", &flow);
  engine::GameObject& a = Make("A", &one);
  engine::GameObject& b = Make("B", &one);
  engine::GameObject& c = Make("C", &two);
  app::ActiveGrandchildLookup kept;
  auto check = [&](const engine::GameObject* expected, const char* when) {
    const engine::GameObject* child = app::ActiveChild(flow);
    EXPECT_EQ(child != nullptr ? app::ActiveChild(*child) : nullptr, expected) << when;
    EXPECT_EQ(kept.Find(flow), expected) << when;
  };
  check(&a, "the first of the first");
  a.SetActive(false);
  check(&b, "the first task hidden");
  b.SetName("Renamed");
  check(&b, "a rename changes nothing");
  one.SetActive(false);
  check(&c, "the first level hidden");
  one.SetActive(true);
  check(&b, "shown again");
  b.transform().SetParent(&two.transform());
  check(nullptr, "its task moved away");
  engine::GameObject& d = Make("D", &one);
  check(&d, "a new task");
  engine().DestroyNow(one);
  check(&c, "the level destroyed");
  c.SetActive(false);
  check(&b, "the moved task is next");
  EXPECT_EQ(kept.Find(two), nullptr) << "another object";
}

// The story player reads the menu from which controllers the active objects carry; the reader
// keeps the carriers between frames, so each change below must show in the next read.
TEST_F(SceneReadingTest, MenuReaderFollowsActivityAndStructure) {
  app::MenuReader reader;
  const uint8_t before = reader.Read(engine());  // what the gameplay scene itself carries
  engine::GameObject& menu = Make("Menu");
  engine::GameObject& panel = Make("Panel", &menu);
  engine::GameObject& hidden = Make("Hidden");
  hidden.SetActive(false);
  auto check = [&](uint8_t expected, const char* when) {
    EXPECT_EQ(reader.Read(engine()), before | expected) << when;
  };
  check(0, "no controller yet");
  game::MainMenuController& main = menu.AddComponent<game::MainMenuController>();
  check(app::MenuReader::kMainMenu, "a controller attached");
  menu.SetActive(false);
  check(0, "its object hidden");
  menu.SetActive(true);
  check(app::MenuReader::kMainMenu, "shown again");
  hidden.AddComponent<game::ObjectiveManager>();
  check(app::MenuReader::kMainMenu, "a controller on a hidden object");
  hidden.SetActive(true);
  check(app::MenuReader::kMainMenu | app::MenuReader::kObjective, "that object shown");
  hidden.transform().SetParent(&panel.transform());
  panel.SetActive(false);
  check(app::MenuReader::kMainMenu, "moved under a hidden parent");
  engine().Destroy(main);
  check(0, "a controller queued for destruction");
  Make("Splash").AddComponent<game::SplashController>();
  check(app::MenuReader::kSplash, "a new object with a controller");
}

// The story player reads which dialog screens are shown every frame and keeps the screens'
// objects between reads; shown and hidden screens, entries pointed at other objects or renamed,
// a destroyed screen and a new entry must each show in the next read.
TEST_F(SceneReadingTest, ShownScreensFollowTheHubsScreens) {
  using game::ScreenName;
  game::LevelsUIManager* ui = game::LevelsUIManager::instance().Get();
  ASSERT_NE(ui, nullptr);
  auto bit = [](ScreenName n) { return 1u << static_cast<uint32_t>(n); };
  auto entry = [&](ScreenName n) -> game::DialogScreen& {
    for (game::DialogScreen& s : ui->Screens) {
      if (s._ScreenName == n) return s;
    }
    ADD_FAILURE() << "no screen " << static_cast<int>(n);
    return ui->Screens.front();
  };
  app::ShownScreens reader;
  auto check = [&](uint32_t expected, const char* when) {
    EXPECT_EQ(reader.Read(*ui), expected) << when;
  };
  ui->LockScreens(ScreenName::none);
  check(0, "none shown");
  ui->SetActiveScreen(ScreenName::PauseScreen);
  check(bit(ScreenName::PauseScreen), "one shown");
  ui->LockScreens(ScreenName::RateUsScreen);
  check(bit(ScreenName::RateUsScreen), "another shown, the first hidden");
  engine::GameObject& other = Make("OtherScreen");
  entry(ScreenName::GameOverScreen).ScreenObject = engine::Handle<engine::GameObject>(other);
  check(bit(ScreenName::RateUsScreen) | bit(ScreenName::GameOverScreen),
        "an entry pointed at a shown object");
  entry(ScreenName::GameOverScreen)._ScreenName = ScreenName::TimesUpScreen;
  check(bit(ScreenName::RateUsScreen) | bit(ScreenName::TimesUpScreen), "that entry renamed");
  engine().DestroyNow(*entry(ScreenName::RateUsScreen).ScreenObject);
  check(bit(ScreenName::TimesUpScreen), "a shown screen destroyed");
  ui->Screens.push_back(
      {ScreenName::LevelCompleteScreen, engine::Handle<engine::GameObject>(other)});
  check(bit(ScreenName::TimesUpScreen) | bit(ScreenName::LevelCompleteScreen), "an entry added");
  other.SetActive(false);
  check(0, "the object two entries share hidden");
}

// The players read the game's shared instances through slots found once per launch; an
// instance that goes or comes must show through them.
TEST_F(SceneReadingTest, GameSlotsReadTheCurrentInstances) {
  const app::GameSlots& slots = app::SlotsOf(engine());
  game::LevelsUIManager* ui = game::LevelsUIManager::instance().Get();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(slots.ui->Get(), ui);
  EXPECT_EQ(slots.game->Get(), game::GameController::instance().Get());
  game::LevelsUIManager::instance() = {};
  EXPECT_EQ(app::SlotsOf(engine()).ui->Get(), nullptr);
  game::LevelsUIManager::instance() = engine::Handle<game::LevelsUIManager>(ui);
  EXPECT_EQ(app::SlotsOf(engine()).ui->Get(), ui);
}

// The level player keeps the kind of its task between frames; a task renamed to another kind
// (or to none) must be played as what its name now says. The task's path it gives for the story
// player's summary (kept between frames as the story player keeps it) follows the renames too.
TEST_F(AppTest, LevelPlayerPlaysARenamedTaskAsItsNewName) {
  std::unique_ptr<app::App> app = GameplayAt(3);  // its first task walks to the horse
  engine::Engine& e = app->engine();
  app::LevelPlayer player(platform::World::Default().player, 1);
  engine::GameObject* task = nullptr;
  std::string taskPath;
  auto step = [&] {
    engine::Engine::Scope scope(e);
    task = ActiveTask();
    if (task == nullptr) return;
    player.Step(e, *task);
    player.TaskPath(*task, taskPath);
    EXPECT_EQ(taskPath, task->Path()) << player.doing();
  };
  const std::string horse = "walking to the horse ";
  for (int frame = 0; frame < 600 && player.doing().rfind(horse, 0) != 0; ++frame) {
    ASSERT_FALSE(app->Step().has_value());
    step();
  }
  ASSERT_EQ(player.doing().rfind(horse, 0), 0u) << player.doing();
  ASSERT_NE(task, nullptr);
  const std::string name = task->name();

  task->SetName("Signpost");  // no task kind in it
  step();
  EXPECT_EQ(player.doing(), "watching GameController/Levels/Level3/Signpost");

  engine::GameObject& level = *task->parent();
  const std::string levelName = level.name();
  level.SetName("Stage");  // while the text holds the task's path
  step();
  EXPECT_EQ(player.doing(), "watching GameController/Levels/Stage/Signpost");
  level.SetName(levelName);

  task->SetName(name);
  step();
  EXPECT_EQ(player.doing().rfind(horse, 0), 0u) << player.doing();
}

// The level player walks to the first active object tagged "Parking" under a destination task
// and keeps it between frames; a retag, a spot shown or hidden, or a new spot must each change
// where it walks in the next frame.
TEST_F(AppTest, LevelPlayerWalksToTheParkingSpotAsTaggedNow) {
  std::unique_ptr<app::App> app = GameplayAt(3, "time:300");  // the HUD is shown from the start
  engine::Engine& e = app->engine();
  app::LevelPlayer player(platform::World::Default().player, 1);
  engine::GameObject* task = nullptr;
  engine::GameObject* first = nullptr;
  engine::GameObject* second = nullptr;
  {
    engine::Engine::Scope scope(e);
    task = &e.CreateObject("GoToDestinationTask_Test");
    first = &e.CreateObject("First", task);
    second = &e.CreateObject("Second", task);
    second->SetTag("Parking");
  }
  auto step = [&] {
    ASSERT_FALSE(app->Step().has_value());
    engine::Engine::Scope scope(e);
    player.Step(e, *task);
  };
  const std::string walking = "walking to GoToDestinationTask_Test/";
  for (int frame = 0; frame < 600 && player.doing().rfind(walking, 0) != 0; ++frame) step();
  EXPECT_EQ(player.doing(), walking + "Second");
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* to;
  };
  const std::vector<Case> cases = {
      {"an earlier object tagged", [&] { first->SetTag("Parking"); }, "First"},
      {"that spot hidden", [&] { first->SetActive(false); }, "Second"},
      {"shown again", [&] { first->SetActive(true); }, "First"},
      {"its tag taken off", [&] { first->SetTag("Untagged"); }, "Second"},
      {"a spot under the first", [&] { e.CreateObject("Inner", first).SetTag("Parking"); },
       "First/Inner"},
      {"the second renamed, the first's spot destroyed",
       [&] {
         second->SetName("Later");
         e.DestroyNow(first->child(0));
       },
       "Later"},
  };
  for (const Case& c : cases) {
    {
      engine::Engine::Scope scope(e);
      c.change();
    }
    step();
    EXPECT_EQ(player.doing(), walking + c.to) << c.what;
  }
}

// The story player keeps where the level player was busy, text rewritten only when the task or
// the names on its path changed; a rename while it plays must show in what it says.
TEST_F(AppTest, TheStoryPlayersLastTaskFollowsRenames) {
  std::unique_ptr<app::App> app = GameplayAt(1, "time:300");
  engine::Engine& e = app->engine();
  app::StoryPlayer story(platform::World::Default().player, 1);
  auto frame = [&] {
    ASSERT_FALSE(app->Step().has_value());
    engine::Engine::Scope scope(e);
    story.Step(e);
  };
  for (int i = 0; i < 120; ++i) frame();
  engine::GameObject* task = nullptr;
  {
    engine::Engine::Scope scope(e);
    task = ActiveTask();
  }
  ASSERT_NE(task, nullptr);
  const std::string before = story.LastTask();
  EXPECT_EQ(before.rfind("level 1 at " + task->Path() + ": ", 0), 0u) << before;
  {
    engine::Engine::Scope scope(e);
    task->parent()->SetName("Stage");
  }
  frame();
  EXPECT_EQ(story.LastTask().rfind("level 1 at GameController/Levels/Stage/" + task->name(), 0), 0u)
      << story.LastTask();
}

// What the level player was doing is kept by the story player only when a new scene resets the
// level player. A player that gives up right after a restart, before it played the new scene,
// must still say what it was doing when it was busy last.
TEST_F(AppTest, AGiveUpRightAfterARestartSaysWhatThePlayerWasDoingBefore) {
  std::unique_ptr<app::App> app = GameplayAt(1, "time:300");
  engine::Engine& e = app->engine();
  app::StoryPlayer story(platform::World::Default().player, 1);
  const int scene = e.scenes().GetActiveScene().handle();
  auto timesUp = [&] {
    engine::Engine::Scope scope(e);
    game::LevelsUIManager::instance()->LockScreens(game::ScreenName::TimesUpScreen);
  };
  auto frame = [&](bool playing) {
    ASSERT_FALSE(app->Step().has_value());
    if (!playing) return;
    engine::Engine::Scope scope(e);
    story.Step(e);
  };
  // Played for a while, then the time runs out: the player restarts the level.
  for (int i = 0; i < 600; ++i) frame(true);
  timesUp();
  for (int i = 0; i < 600 && e.scenes().GetActiveScene().handle() == scene; ++i) frame(true);
  ASSERT_NE(e.scenes().GetActiveScene().handle(), scene) << "the level was not restarted";
  story.OnSceneActivated(e.time().unscaledTime);
  // The restarted level fails again before the player has played it: it gives up.
  for (int i = 0; i < 30; ++i) frame(false);
  timesUp();
  for (int i = 0; i < 600 && !story.finished(); ++i) frame(true);
  ASSERT_TRUE(story.finished());
  // Ten seconds in, the level's opening camera view was still on.
  EXPECT_EQ(story.gaveUp(),
            "level 1 at GameController/Levels/Level1/CameraViewTask_Intro: watching "
            "GameController/Levels/Level1/CameraViewTask_Intro (failed twice in a row)");
}

}  // namespace
