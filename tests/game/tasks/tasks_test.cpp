/*
 * Plays one fixture level per situation and checks how tasks start, finish and hand over to the
 * next one, along with the camera, HUD, horses, jails and sounds they change. Load picks the level
 * without running a frame, so a test can still alter the scene before the flow starts, while Play
 * also runs the first frame. From there tests move game time forward and look at the current task
 * number, object states and trace records. Many waits come in pairs that bracket a delay, one
 * check just before it ends and one just after.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/math/quat.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/rendering/camera.h"
#include "engine/ui/text.h"
#include "game/cameras/vehicle_camera_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/fps/character_damage.h"
#include "game/kits/horse/horse.h"
#include "game/kits/horse/rider.h"
#include "game/kits/minimap/bl_mini_map.h"
#include "game/levels/levels_controller.h"
#include "game/player/player_controller.h"
#include "game/sound/sound_manager.h"
#include "game/tasks/camera_view_task_controller.h"
#include "game/tasks/jail_apes_controller.h"
#include "game/tasks/jail_controller.h"
#include "game/tasks/shooting_task_controller.h"
#include "game_fixture.h"

namespace gametest {
namespace {

using engine::Vector3;
using Mode = game::VehicleCameraController::Mode;

float Distance(Vector3 a, Vector3 b) {
  const Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// The task fixture: one level per situation, chosen before the first frame starts the flow.
class TasksTest : public GameFixture {
 protected:
  // Has to be followed by a frame before anything starts. The level is set after Start and before
  // that frame, because the flow reads it when it begins.
  void Load(int level) {
    Start(FixtureDir("tasks"));
    levels().currentLevel = level;
  }
  void Play(int level) {
    Load(level);
    engine().RunFrame();
  }
  // Counts from the current game time, so consecutive waits add up.
  void Wait(double seconds) { RunUntil(engine().time().time + seconds); }

  template <class T>
  T& Get(const std::string& path) {
    // A missing component ends the test with its path in the message instead of a null
    // dereference.
    T* c = Object(path).GetComponent<T>();
    if (c == nullptr) throw std::runtime_error("no such component at " + path);
    return *c;
  }
  game::LevelsController& levels() { return Get<game::LevelsController>("GameController/Levels"); }
  // The zero-based position of the running task within the level; it goes up by one when a task
  // hands over.
  int task() { return levels().m_level.currentTaskNo; }
  game::VehicleCameraController& camera() {
    return Get<game::VehicleCameraController>("ThirdPersonCamera");
  }
  game::PlayerController& rig() { return Get<game::PlayerController>("Player"); }
  std::vector<game::Horse*> horses() { return engine().FindObjectsOfType<game::Horse>(true); }
};

TEST_F(TasksTest, FlyOverTurnsToTheSecondWaypointAfterNineSecondsAndAdvancesAfterTheWait) {
  Play(1);
  auto& fly =
      Get<game::CameraViewTaskController>("GameController/Levels/Level1/CameraViewTask_Fly");
  engine::GameObject& point = Object("GameController/Levels/Level1/CameraViewTask_Fly/CameraPoint");
  EXPECT_EQ(camera().mode, Mode::Fixed);
  // The same camera point serves as what the camera looks at and where it is placed, so moving
  // that one object drives the whole shot.
  EXPECT_EQ(camera().target.Get(), &point);
  EXPECT_EQ(camera().targetFixedPosition.Get(), &point);
  EXPECT_FALSE(Object("HUDCanvas").activeSelf());

  while (fly.currentPath == 0 && engine().time().time < 20) engine().RunFrame();
  // The loop above also stops at 20 s, so a fly-over that never turns fails here instead of
  // hanging the test.
  EXPECT_NEAR(engine().time().time, 9.0, 0.1);
  // Heading for the second waypoint, which lies 10 units off along +x.
  while (!fly.taskComplete && engine().time().time < 40) engine().RunFrame();
  const double lastReached = engine().time().time;
  EXPECT_TRUE(Object("GameController/Levels/Level1/CameraViewTask_Fly/Sweep")
                  .GetComponent<engine::Animation>()
                  ->isPlaying());
  // Reaching the last waypoint completes the fly-over but does not advance the level. The checks
  // at 11.9 s and 12.05 s bracket the 12 s wait in between.
  RunUntil(lastReached + 11.9);
  EXPECT_EQ(task(), 0);
  RunUntil(lastReached + 12.05);
  EXPECT_EQ(task(), 1);
  // Handing over also has to undo what the fly-over changed: the camera follows again and the HUD
  // returns.
  EXPECT_EQ(camera().mode, Mode::SmoothFollow);
  EXPECT_TRUE(Object("HUDCanvas").activeSelf());
}

TEST_F(TasksTest, AWaypointOnTheStartPositionIsSkippedOnTheFirstFrame) {
  // Play runs a single frame, so an index of 1 already means that no time was spent on the first
  // waypoint.
  Play(2);
  EXPECT_EQ(
      Get<game::CameraViewTaskController>("GameController/Levels/Level2/CameraViewTask_OnStart")
          .currentPath,
      1);
}

TEST_F(TasksTest, MusicStaysMutedWhileTheLevelCompleteSoundPlaysAndComesBackAfter) {
  Play(1);
  auto& music = Get<engine::AudioSource>("Sounds/Music");
  auto& fx = Get<engine::AudioSource>("Sounds/Fx");
  // 2.5 s falls inside the three-second clip and the further 0.6 s brings the total to 3.1 s, just
  // past its end.
  Wait(2.5);
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_TRUE(music.mute);
  Wait(0.6);  // the three-second clip has ended
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_FALSE(music.mute);
}

TEST_F(TasksTest, AFlyOverWithoutWaypointsIsDoneOnItsFirstFrameAndTracesItsSteps) {
  Play(3);
  EXPECT_TRUE(
      Get<game::CameraViewTaskController>("GameController/Levels/Level3/CameraViewTask_Empty")
          .taskComplete);
  Wait(2.05);
  EXPECT_EQ(task(), 1);
  const std::string object = "GameController/Levels/Level3/CameraViewTask_Empty";
  std::vector<std::string> steps;
  for (const auto& r : records()) {
    // Filtering by object keeps out the records of the next task, which starts in the same stretch
    // of time.
    if (r["kind"] == "task" && r["object"] == object) {
      EXPECT_EQ(r["level"], 3);
      EXPECT_EQ(r["slot"], 0);
      EXPECT_EQ(r["task"], "CameraViewTask");
      steps.push_back(r["step"]);
    }
  }
  // Comparing the whole list also catches a step that is traced twice or out of order.
  EXPECT_EQ(steps, (std::vector<std::string>{"started", "done"}));
  EXPECT_EQ(CountRecords("task", "task", "ShootingTask"), 1);  // the next task started
}

TEST_F(TasksTest, MountingAdvancesAndTwoHorseTasksLeaveExactlyOneHorse) {
  Play(4);
  ASSERT_EQ(horses().size(), 1u);
  EXPECT_TRUE(Object("HUDCanvas/HorseUI").activeSelf());
  // The first task's horse stands at z = 2 on the origin. The second one's is at x = 10, which is
  // how the test tells them apart.
  EXPECT_EQ(Distance(horses()[0]->transform().position(), {0, 0, 2}), 0.0f);

  Get<game::Rider>("Player/Gorilla").MountHorse();
  EXPECT_TRUE(rig().isOnHorse);
  // Mounting does not advance at once: the task is still 0 after 1.4 s and has moved on by 1.6 s.
  Wait(1.4);
  EXPECT_EQ(task(), 0);
  Wait(0.2);
  ASSERT_EQ(task(), 1);
  engine().RunFrame();
  // The horses are counted one frame after the handover. A single horse at x = 10 shows that the
  // second was spawned and the first removed.
  const auto left = horses();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(Distance(left[0]->transform().position(), {10, 0, 2}), 0.0f);
  // The game controller's handle must point at the surviving horse, not at the one that was
  // removed.
  EXPECT_EQ(&left[0]->gameObject(), game::GameController::instance()->spawnedHorse.Get());

  // The ride task only takes the horse off the minimap.
  levels().ChangeTask();
  engine().RunFrame();
  ASSERT_EQ(horses().size(), 1u);
  // The horse itself stays in the scene; only its minimap item is marked as removed.
  EXPECT_TRUE(horses()[0]->GetComponent<game::bl_MiniMapItem>()->removed);
}

TEST_F(TasksTest, AHorseTaskWithoutAHorseTemplateLogsAndSpawnsNothing) {
  Load(4);
  // The template is cleared between Load and the first frame, since the horse task would otherwise
  // have spawned its horse already.
  game::GameController::instance()->HorsePrefab = {};
  engine().RunFrame();
  EXPECT_TRUE(horses().empty());
  EXPECT_EQ(CountLines(engine::LogLevel::Error,
                       "GotoDestinationTask: no horse template for "
                       "GameController/Levels/Level4/GoToDestination_Horse1"),
            1);
}

// One row of the stagger test: two switches and the times, in seconds from the start, at which
// each target should become active.
struct SpawnCase {
  bool useDelayForFirstTarget;
  bool firstAlreadyActive;
  std::vector<double> appear;  // T1, T2, T3
};

class ShootingSpawnTest : public TasksTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(ShootingSpawnTest, TargetsAppearOnePerDelayInChildOrder) {
  const SpawnCase& c = GetParam();
  Load(5);
  const std::string base = "GameController/Levels/Level5/ShootingTask_Three";
  Get<game::ShootingTaskController>(base).useDelayForFirstTarget = c.useDelayForFirstTarget;
  // Activated before the first frame, so the task finds this target already out when it starts.
  if (c.firstAlreadyActive) Object(base + "/Targets/T1").SetActive(true);
  const double start = engine().time().time;
  // -1 marks a target not seen yet. Only the first sighting is stored, so later frames do not
  // overwrite the time.
  std::vector<double> seen(3, -1.0);
  // 20 s leaves room after the latest expected appearance, at 15 s.
  while (engine().time().time < start + 20) {
    engine().RunFrame();
    for (int i = 0; i < 3; ++i) {
      if (seen[i] < 0 && Object(base + "/Targets/T" + std::to_string(i + 1)).activeSelf()) {
        seen[i] = engine().time().time - start;
      }
    }
  }
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], c.appear[i], 0.05) << "target " << i + 1;
  EXPECT_EQ(Get<game::ShootingTaskController>(base).totalTargets, 3);
  EXPECT_EQ(Get<engine::Text>("HUDCanvas/EnemyCount/Count").text, "3 / 3");
}

// The delay is 5 s per target. Without a first delay they appear at 0, 5 and 10; with it
// everything moves 5 s later. When T1 is already out, the immediate turn falls to T2 at 0 and T3
// follows at 5.
INSTANTIATE_TEST_SUITE_P(Stagger, ShootingSpawnTest,
                         ::testing::Values(SpawnCase{false, false, {0.0, 5.0, 10.0}},
                                           SpawnCase{true, false, {5.0, 10.0, 15.0}},
                                           SpawnCase{false, true, {0.0, 0.0, 5.0}}));

TEST_F(TasksTest, KillsCountDownAndTheLastOneAdvancesBeforeTheCounterShowsZero) {
  Load(5);
  const std::string base = "GameController/Levels/Level5/ShootingTask_Three";
  // With no delay between targets all three are out within the short wait, so the kills need not
  // wait for the stagger.
  Get<game::ShootingTaskController>(base).targetSpawnDelay = 0.0f;
  engine().RunFrame();
  Wait(0.1);
  EXPECT_TRUE(Object("HUDCanvas/EnemyCount").activeSelf());
  auto kill = [&](const char* name) {
    // The damage is meant to kill in one hit; the short wait lets the task notice the death before
    // the next step.
    Get<game::CharacterDamage>(base + "/Targets/" + name).ApplyDamage(1000.0f);
    Wait(0.1);
  };
  kill("T1");
  kill("T2");
  EXPECT_EQ(Get<engine::Text>("HUDCanvas/EnemyCount/Count").text, "1 / 3");
  EXPECT_EQ(task(), 0);
  kill("T3");
  EXPECT_EQ(task(), 1);
  // Both are positions in the trace, with -1 for not found. The first "done" is kept but the last
  // "0 / 3", and the asserts below rule out a missing record before the two are compared.
  int done = -1;
  int zero = -1;
  for (int i = 0; i < static_cast<int>(records().size()); ++i) {
    const auto& r = records()[static_cast<std::size_t>(i)];
    if (r["kind"] == "task" && r["step"] == "done" && done < 0) done = i;
    if (r["kind"] == "text" && r["text"] == "0 / 3") zero = i;
  }
  ASSERT_GE(done, 0);
  ASSERT_GE(zero, 0);
  // The handover comes first and the counter text catches up afterwards, so code that reads the
  // counter when the task changes would not see zero yet.
  EXPECT_LT(done, zero);
  EXPECT_EQ(Get<engine::Text>("HUDCanvas/EnemyCount/Count").text, "0 / 3");
}

// Starts each test on level 6 with its first frame already run, so the jails are enabled and the
// apes still caged. The helpers look objects up by jail name on each call.
class JailsTest : public TasksTest {
 protected:
  void SetUp() override {
    TasksTest::SetUp();
    Play(6);
  }
  game::JailController& jail(const char* name) {
    return Get<game::JailController>(std::string("Jails/") + name);
  }
  game::JailApesController& ape(const char* jailName) {
    return Get<game::JailApesController>(std::string("Jails/") + jailName + "/Ape");
  }
  engine::NavMeshAgent& agent(const char* jailName) {
    return Get<engine::NavMeshAgent>(std::string("Jails/") + jailName + "/Ape");
  }
  // Setting the position only moves the transform. The two frames give the lock trigger and the
  // rig time to react before the caller checks them.
  void PutGorilla(Vector3 at) {
    Object("Player/Gorilla").transform().SetPosition(at);
    engine().RunFrame();
    engine().RunFrame();
  }
};

TEST_F(JailsTest, OpeningTheFirstOfTwoJailsFreesOnlyItsApesAndTheSecondAdvances) {
  EXPECT_TRUE(jail("JailA").enabled());
  EXPECT_TRUE(Object("Jails/JailA/Lock").activeSelf());
  EXPECT_TRUE(Object("Jails/JailB/Ape").activeSelf());
  EXPECT_TRUE(Get<game::bl_MiniMapItem>("Jails/JailA").shown());

  jail("JailA").OpenLocks();
  EXPECT_TRUE(ape("JailA").isLockOpen);
  // Each ape answers only to its own jail, so opening one must leave the other's ape locked in.
  EXPECT_FALSE(ape("JailB").isLockOpen);
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "Ape freed: Jails/JailA/Ape"), 1);
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "Ape freed: Jails/JailB/Ape"), 0);
  EXPECT_FALSE(Object("Jails/JailA/Lock").activeSelf());
  EXPECT_TRUE(Get<game::bl_MiniMapItem>("Jails/JailA").removed);
  EXPECT_EQ(task(), 0);
  // With two jails in the level, counting calls instead of distinct jails would advance the task
  // here.
  jail("JailA").OpenLocks();  // the same jail again changes nothing
  EXPECT_EQ(task(), 0);

  jail("JailB").OpenLocks();
  EXPECT_EQ(task(), 1);
}

TEST_F(JailsTest, AFreedApeIsSentOnceWhileThePlayerStandsStillAndAgainWhenItMoves) {
  jail("JailA").OpenLocks();
  // Apes pick their destination on a tick of about two seconds, so 2.1 s covers one and 4.2 s
  // covers two.
  Wait(2.1);
  ASSERT_TRUE(agent("JailA").hasPath());
  EXPECT_LT(Distance(agent("JailA").destination(), {2, 0, 0}), 0.01f);
  // Clearing the path makes a new order visible: if the ape were sent again to the same spot,
  // hasPath would turn true.
  agent("JailA").ResetPath();
  Wait(4.2);  // two ticks with the player where it was
  EXPECT_FALSE(agent("JailA").hasPath());
  EXPECT_FALSE(agent("JailB").hasPath());  // still caged

  Object("Player/Gorilla").transform().SetPosition({5, 0, 0});
  Wait(2.1);
  ASSERT_TRUE(agent("JailA").hasPath());
  EXPECT_LT(Distance(agent("JailA").destination(), {5, 0, 0}), 0.01f);
}

TEST_F(JailsTest, FreedApesFollowWhicheverBodyIsActiveAtTheirNextTick) {
  jail("JailA").OpenLocks();
  Wait(2.1);
  // The new body is activated before the old one is switched off, so one of them is active
  // throughout.
  Object("Player/FirstPerson").SetActive(true);
  Object("Player/Gorilla").SetActive(false);
  Wait(2.1);
  EXPECT_LT(Distance(agent("JailA").destination(), {-8, 0, 0}), 0.01f);
}

TEST_F(JailsTest, WalkingOutOfAndBackIntoTheLockTriggerHidesAndShowsTheKeyButton) {
  engine::GameObject& lock = Object("Jails/JailA/Lock");
  PutGorilla(lock.transform().position());
  EXPECT_EQ(rig().jailLock.Get(), &lock);
  EXPECT_TRUE(Object("HUDCanvas/KeyButton").activeSelf());
  PutGorilla({0, 0, 0});
  // Leaving the trigger must also clear the handle, not just hide the button, or the rig would
  // still refer to a lock out of reach.
  EXPECT_EQ(rig().jailLock.Get(), nullptr);
  EXPECT_FALSE(Object("HUDCanvas/KeyButton").activeSelf());
  PutGorilla(lock.transform().position());
  EXPECT_EQ(rig().jailLock.Get(), &lock);
  EXPECT_TRUE(Object("HUDCanvas/KeyButton").activeSelf());
}

TEST_F(TasksTest, TheFinaleSwapsTheBodyForTheApeFramesItAndTheSpinEndsTheLevel) {
  // Load instead of Play, because the gorilla has to be placed before the first frame swaps it for
  // the ape.
  Load(7);
  engine::GameObject& gorilla = Object("Player/Gorilla");
  gorilla.transform().SetPositionAndRotation({3, 0, 4}, engine::Quat::Euler(0, 90, 0));
  engine().RunFrame();
  const std::string base = "GameController/Levels/Level7/GameCompleteTask_Roof";
  engine::GameObject& ape = Object(base + "/Ape");
  EXPECT_FALSE(gorilla.activeSelf());
  EXPECT_TRUE(ape.activeSelf());
  // The ape takes x, z and the 90 degree turn from the gorilla, while its local height is -0.2,
  // which comes out at 0.8 in the world.
  EXPECT_FLOAT_EQ(ape.transform().localPosition().y, -0.2f);
  EXPECT_LT(Distance(ape.transform().position(), {3, 0.8f, 4}), 1e-4f);
  EXPECT_NEAR(ape.transform().eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_FALSE(camera().shouldRaycast);
  EXPECT_EQ(camera().target.Get(), &Object(base + "/Frame"));
  auto& cameraSource = Get<engine::AudioSource>("ThirdPersonCamera");
  // The sound manager's effects source is switched to the one on the camera, so later effects play
  // from there.
  EXPECT_EQ(game::SoundManager::instance()->SoundAudioSource.Get(), &cameraSource);
  EXPECT_TRUE(cameraSource.isPlaying());

  // 2.9 s and 3.1 s bracket the three-second spin that ends the level.
  Wait(2.9);
  EXPECT_FALSE(levels().m_level.areAllTasksComplete());
  Wait(0.2);
  EXPECT_TRUE(levels().m_level.areAllTasksComplete());
  EXPECT_TRUE(Object("Screens/LevelComplete").activeSelf());
}

TEST_F(TasksTest, AShootingTaskWithoutContainerAndAFreeApesTaskWithoutJailsStayIdle) {
  Play(8);
  Wait(5);
  EXPECT_EQ(task(), 0);
  // A total of zero must not count as all targets killed, or the task would finish at once.
  EXPECT_EQ(Get<engine::Text>("HUDCanvas/EnemyCount/Count").text, "0 / 0");
  // The idle task never hands over by itself, so the test moves on by hand to reach the second
  // one.
  levels().ChangeTask();
  Wait(5);
  EXPECT_EQ(task(), 1);
  EXPECT_EQ(CountLevel(engine::LogLevel::Warning), 2);
}

}  // namespace
}  // namespace gametest
