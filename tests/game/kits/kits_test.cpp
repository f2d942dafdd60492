/*
 * Plays the character kits in the rig scene: walking, riding, shooting, enemies, spawners and the
 * trace records. Tests set input through the fixture, let game time pass and compare positions,
 * component state, log lines and records with values worked out from speeds and times. An axis
 * stays deflected until it is set back, so the helpers and tests build on what the frames before
 * them left. The third-person body is reached through a kept pointer because mounting gives it
 * another parent, and first-person tests switch to their own configuration before they spawn
 * enemies.
 */
#include <functional>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/content.h"
#include "engine/math/quat.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/cameras/first_person_camera_controller.h"
#include "game/kits/fps/character_damage.h"
#include "game/kits/fps/enemy_death_listener.h"
#include "game/kits/fps/fps_player.h"
#include "game/kits/fps/input_control.h"
#include "game/kits/fps/simple_enemy.h"
#include "game/kits/fps/weapon_behavior.h"
#include "game/kits/horse/horse.h"
#include "game/kits/horse/rider.h"
#include "game/kits/minimap/bl_mini_map.h"
#include "game/kits/third_person/third_person_controller.h"
#include "game/levels/levels_controller.h"
#include "game/player/player_controller.h"
#include "game/player/transform_trace.h"
#include "game/props/prefab_spawner.h"
#include "player/player_fixture.h"

namespace gametest {
namespace {

using engine::InputSystem;
using engine::Vector3;

constexpr const char* kFpPlayer = "Player/FirstPerson/FPSPlayer";

// Stands in for the shooting task: records the deaths reported to it.
class DeathLog : public engine::Component, public game::EnemyDeathListener {
 public:
  // Kept as handles, so a test can ask later which object an entry leads to; the time of each call
  // goes into the second list at the same index.
  std::vector<engine::Handle<engine::GameObject>> removed;
  std::vector<double> times;
  void RemoveTarget(engine::Handle<engine::GameObject> destroyedTarget) override {
    removed.push_back(destroyedTarget);
    times.push_back(engine().time().time);
  }
};

class KitsTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    Load(kRig);
    Frame();
  }
  // Held from the start: riding moves the body under the horse.
  engine::GameObject& gorilla() {
    // The path is resolved on the first call, which must therefore come before a mount: afterwards
    // the body hangs under Horse/Seat and Player/Gorilla no longer leads to it.
    if (gorilla_ == nullptr) gorilla_ = &Object("Player/Gorilla");
    return *gorilla_;
  }
  game::Rider& rider() { return *gorilla().GetComponent<game::Rider>(); }
  // Tells whether the walking controller is enabled, not whether the body moves. Mounting switches
  // it off and dismounting switches it on.
  bool walking() { return gorilla().GetComponent<game::ThirdPersonController>()->enabled(); }
  game::PlayerController& rig() { return Get<game::PlayerController>("Player"); }
  game::LevelsController& levels() { return Get<game::LevelsController>("GameController/Levels"); }
  // Runs one frame, and the axis keeps the value afterwards; a test that wants the body to stop
  // has to set it back to 0.
  void Axis(const char* name, float value) {
    Frame([=](InputSystem& in) { in.SetAxis(name, value); });
  }
  // Takes two frames. The release in the second lets the next call count as a new press.
  void Press(const char* button) {
    Frame([=](InputSystem& in) { in.SetButton(button, true); });
    Frame([=](InputSystem& in) { in.SetButton(button, false); });
  }
  // The template must be in the loaded content, as the pointer is dereferenced unchecked. Under
  // Targets the copy gets the path Targets/Guard, which records and log lines are compared with.
  engine::GameObject& SpawnGuard(Vector3 at) {
    engine::GameObject& guard =
        engine().Instantiate(*engine().content().Template("Guard"), &Object("Targets"));
    guard.transform().SetPosition(at);
    return guard;
  }
  // Walks the body to the horse, mounts and rides forward for a quarter second (the axis stays
  // deflected): the horse's transform.
  engine::Transform& RideHorse() {
    // Standing where the horse stands puts it within reach of the mount.
    gorilla().transform().SetPosition(Object("Horse").transform().position());
    Press("Mount");
    Wait(1.5);
    Axis("Vertical", 1.0f);
    Wait(0.25);
    return Object("Horse").transform();
  }
  engine::GameObject* gorilla_ = nullptr;
  // Switches on one object under Configs and gives the change half a second to take effect, so
  // callers can look up the first-person objects right after it.
  void FirstPerson(const std::string& config) {
    Object("Configs/" + config).SetActive(true);
    Wait(0.5);
  }
};

TEST_F(KitsTest, TheGorillaWalksTurnsAndFallsOnWalkableGroundOnly) {
  Axis("Vertical", 1.0f);
  Wait(1.0);
  Axis("Vertical", 0.0f);
  // One second at 4 units per second.
  EXPECT_NEAR(gorilla().transform().position().z, 4.0f, 0.2f);
  EXPECT_GT(Get<engine::Animator>("Player/Gorilla").GetFloat("Forward"), 0.5f);

  // Two seconds from z = 48 would lead to 56, so only the edge of the mesh can hold the body at
  // 50.
  gorilla().transform().SetPosition({0, 0, 48});
  Axis("Vertical", 1.0f);
  Wait(2.0);
  Axis("Vertical", 0.0f);
  EXPECT_LE(gorilla().transform().position().z, 50.0f);  // the mesh ends at 50
  EXPECT_GT(gorilla().transform().position().z, 49.0f);
  EXPECT_NEAR(gorilla().transform().eulerAngles().y, 0.0f, 1.0f);

  gorilla().transform().SetPosition({0, 3, 0});
  Frame();
  EXPECT_FALSE(Get<game::ThirdPersonController>("Player/Gorilla").m_IsGrounded);
  Wait(1.0);
  EXPECT_FLOAT_EQ(gorilla().transform().position().y, 0.0f);
  EXPECT_TRUE(Get<game::ThirdPersonController>("Player/Gorilla").m_IsGrounded);
}

// The controller must not hold on to the animator it found first: it has to walk on without one
// and then feed the replacement.
TEST_F(KitsTest, TheGorillaFeedsTheAnimatorItCarriesNowAfterOneIsRemovedOrAdded) {
  auto& first = Get<engine::Animator>("Player/Gorilla");
  Axis("Vertical", 1.0f);
  Wait(0.5);
  EXPECT_GT(first.GetFloat("Forward"), 0.5f);

  // After the wait below `first` refers to a destroyed component and must not be used again.
  engine().Destroy(first);
  Wait(1.0);  // walking on with nothing to feed
  EXPECT_EQ(gorilla().GetComponent<engine::Animator>(), nullptr);
  const float z = gorilla().transform().position().z;

  auto& second = gorilla().AddComponent<engine::Animator>();
  second.states = {engine::AnimatorState{.name = "Move", .loop = true}};
  // Declared by hand, because this animator does not come from the scene with its parameters set
  // up.
  second.parameters = {{"Forward", engine::AnimatorParameterType::Float, 0.0f},
                       {"Turn", engine::AnimatorParameterType::Float, 0.0f},
                       {"OnGround", engine::AnimatorParameterType::Bool, 0.0f}};
  Wait(1.5);
  EXPECT_GT(gorilla().transform().position().z, z + 1.0f);
  EXPECT_GT(second.GetFloat("Forward"), 0.5f);
  EXPECT_TRUE(second.GetBool("OnGround"));
  Axis("Vertical", 0.0f);
}

// The body stands on the ground throughout the cases, so a controller that writes only when its
// own answer changes would never repair a value altered by others.
TEST_F(KitsTest, TheGorillaSetsOnGroundAgainAfterAnythingChangedTheAnimatorsParameters) {
  auto& animator = Get<engine::Animator>("Player/Gorilla");
  Wait(0.5);  // standing: "OnGround" is set and stays as it is
  ASSERT_TRUE(animator.GetBool("OnGround"));
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"set from outside", [&] { animator.SetBool("OnGround", false); }},
      {"rebound", [&] { animator.Rebind(); }},  // the declared default is false
      {"disabled and enabled",
       [&] {
         animator.SetEnabled(false);
         animator.SetEnabled(true);
       }},
  };
  for (const auto& c : cases) {
    c.change();
    Frame();
    EXPECT_TRUE(animator.GetBool("OnGround")) << c.what;
    // Further frames show that the value stays and was not right for just one frame.
    Frames(3);
    EXPECT_TRUE(animator.GetBool("OnGround")) << c.what;
  }
  // Lifted, the body falls: "OnGround" goes false, and true again once it lands.
  gorilla().transform().SetPosition({0, 3, 0});
  Frame();
  EXPECT_FALSE(animator.GetBool("OnGround"));
  Wait(1.0);
  EXPECT_TRUE(animator.GetBool("OnGround"));
}

TEST_F(KitsTest, WalkingAndRidingGoByTheHeadingsTheBodyHorseAndCameraHaveNow) {
  engine::Transform& body = gorilla().transform();
  // One frame lasts 1/60 s, which is where the 9 degrees below come from: 540 / 60 = 9, and 90 - 9
  // = 81.
  const float dt = static_cast<float>(engine().frameTime());
  Axis("Vertical", 1.0f);
  Wait(0.5);  // walking north, the camera behind
  EXPECT_NEAR(body.eulerAngles().y, 0.0f, 1e-3f);

  // Turned east from outside, the body turns back toward north from there: 540 degrees per
  // second, 9 a frame.
  body.SetRotation(engine::Quat::Euler(0, 90, 0));
  Frame();
  EXPECT_NEAR(body.eulerAngles().y, 81.0f, 1e-3f);
  Wait(0.5);

  // The main camera turned east for one frame: forward is east in that frame.
  engine::Transform& camera = Object("ThirdPersonCamera").transform();
  const Vector3 from = body.position();
  // The input step runs before the body moves, so the turn counts in this very frame. The body
  // goes 4/60, about 0.067 units, straight east although it has hardly begun to turn: the camera
  // sets the direction, not the body's heading.
  Frame([&](InputSystem&) { camera.SetRotation(engine::Quat::Euler(0, 90, 0)); });
  EXPECT_NEAR(body.position().x - from.x, 4.0f * dt, 1e-4f);
  EXPECT_NEAR(body.position().z, from.z, 1e-4f);
  Axis("Vertical", 0.0f);

  // A ridden horse turned from outside rides on along its new heading.
  engine::Transform& horse = RideHorse();
  ASSERT_TRUE(rider().isMounted());
  horse.SetRotation(engine::Quat::Euler(0, 90, 0));
  const Vector3 start = horse.position();
  Wait(0.5);
  Axis("Vertical", 0.0f);
  EXPECT_NEAR(horse.position().x - start.x, 3.0f, 0.15f);  // 6 units per second, east
  EXPECT_NEAR(horse.position().z, start.z, 1e-3f);
}

TEST_F(KitsTest, AHeldStickDrivesTheBodyAndTheHorseOverTheAxesUntilItsFingerLifts) {
  const engine::Vector2 stickCentre(250.0f, 250.0f);  // the fixture's joystick covers 100..400
  // Walking has to come first, because nothing in the loop dismounts the rider again.
  for (const bool riding : {false, true}) {
    SCOPED_TRACE(riding ? "riding" : "walking");
    engine::Transform& moved = riding ? RideHorse() : gorilla().transform();
    ASSERT_EQ(rider().isMounted(), riding);
    // Held at its centre the stick reads 0 on both axes, whatever the engine's axes say.
    Frame([&](InputSystem& in) {
      in.SetAxis("Vertical", 1.0f);
      in.TouchDown(1, stickCentre);
    });
    // Taken after the frame in which the finger went down, so movement from before the stick took
    // over is not counted.
    const Vector3 held = moved.position();
    Wait(0.5);
    EXPECT_NEAR(glm::length(moved.position() - held), 0.0f, 1e-5f);
    // Once the finger lifts, the engine's axis drives it again.
    Frame([](InputSystem& in) { in.TouchUp(1); });
    const Vector3 lifted = moved.position();
    Wait(0.5);
    // Half a second gives 2 units on foot and 3 on the horse, both well above the limit.
    EXPECT_GT(glm::length(moved.position() - lifted), 1.5f);  // 4 or 6 units per second
    Axis("Vertical", 0.0f);
  }
}

TEST_F(KitsTest, AWalkingBodyAndARiddenHorseStandUprightAgainWhenTiltedFromOutside) {
  // Tilted about the east axis the heading stays north, so the body sets the same heading as in
  // the frame before: the set must still put it upright, whether it or its parent was tilted.
  const engine::Quaternion tilt = engine::Quat::Euler(30, 0, 0);
  engine::Transform& body = gorilla().transform();
  engine::Transform& rigT = rig().transform();
  Axis("Vertical", 1.0f);
  Wait(0.5);
  // The body is tilted once more after its parent, to show that the parent's turn did not leave an
  // outdated idea of the body's rotation behind.
  for (engine::Transform* tilted : {&body, &rigT, &body}) {
    tilted->SetRotation(tilt);
    Frame([](InputSystem& in) { in.SetAxis("Vertical", 1.0f); });
    EXPECT_NEAR(body.eulerAngles().y, 0.0f, 1e-3f);
    const Vector3 up = body.up();
    EXPECT_NEAR(up.y, 1.0f, 1e-5f) << (tilted == &body ? "body" : "rig");
    // The rig does not right itself, so it is put back before the next round; when the body was
    // the tilted one, this changes nothing.
    rigT.SetRotation(engine::Quat::identity);
    Wait(0.25);
  }
  Axis("Vertical", 0.0f);

  engine::Transform& horse = RideHorse();
  ASSERT_TRUE(rider().isMounted());
  // Multiplied on the right, the tilt is about the horse's own side axis and leaves its heading as
  // it was.
  horse.SetRotation(horse.rotation() * tilt);
  Frame([](InputSystem& in) { in.SetAxis("Vertical", 1.0f); });
  EXPECT_NEAR(horse.up().y, 1.0f, 1e-5f);
  Axis("Vertical", 0.0f);
}

// No axis is touched, so nothing may turn or shift the body. The check after one frame finds a
// jump, the one after a second a slow drift, and the raised cases take in the fall and the
// landing.
TEST_F(KitsTest, AGorillaLeftAloneKeepsItsHeadingStandingFallingAndLanding) {
  const struct {
    float heading;
    float height;
  } cases[] = {{90.0f, 0.0f}, {215.5f, 0.0f}, {90.0f, 3.0f}, {301.25f, 0.5f}};
  for (const auto& c : cases) {
    gorilla().transform().SetPositionAndRotation({1, c.height, 2},
                                                 engine::Quat::Euler(0, c.heading, 0));
    Frame();
    EXPECT_NEAR(gorilla().transform().eulerAngles().y, c.heading, 1e-3f) << c.heading;
    Wait(1.0);
    EXPECT_FLOAT_EQ(gorilla().transform().position().y, 0.0f) << c.heading;
    EXPECT_FLOAT_EQ(gorilla().transform().position().x, 1.0f) << c.heading;
    EXPECT_NEAR(gorilla().transform().eulerAngles().y, c.heading, 1e-3f) << c.heading;
  }
}

// The horse starts near z = 5: the body at the origin is too far away, at z = 3 it is close
// enough. The new parent and isOnHorse take effect at once, whereas the level moves on only when
// the mount is complete.
TEST_F(KitsTest, MountingRidesTheHorseAdvancesTheLevelOnceAndDismountingReturnsTheBody) {
  Press("Mount");
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "Rider: no horse within reach"), 1);

  gorilla().transform().SetPosition({0, 0, 3});
  Press("Mount");
  EXPECT_EQ(gorilla().parent(), &Object("Horse/Seat"));
  EXPECT_TRUE(rig().isOnHorse);
  EXPECT_FALSE(walking());
  EXPECT_EQ(levels().m_level.currentTaskNo, 0);
  Wait(1.5);
  EXPECT_TRUE(rider().isMounted());
  EXPECT_EQ(levels().m_level.currentTaskNo, 1);  // 1.5 s after the mount

  Axis("Vertical", 1.0f);
  Wait(1.0);
  Axis("Vertical", 0.0f);
  // About 5 plus one second at 6 units per second.
  EXPECT_NEAR(Object("Horse").transform().position().z, 11.0f, 0.3f);  // 6 units per second
  EXPECT_NEAR(gorilla().transform().position().z, 11.0f, 0.3f);

  // The same button dismounts. The rider is busy until that ends, and only then does the body
  // return to its old parent.
  Press("Mount");
  EXPECT_TRUE(rider().busy());
  Wait(1.0);
  EXPECT_FALSE(rider().isMounted());
  EXPECT_EQ(gorilla().parent(), &Object("Player"));
  EXPECT_FALSE(rig().isOnHorse);
  EXPECT_TRUE(walking());
  EXPECT_EQ(levels().m_level.currentTaskNo, 1);  // a plain dismount ends no task

  gorilla().transform().SetPosition(Object("Horse").transform().position());
  Press("Mount");  // isOnHorse is false again, so this mount advances once more
  Wait(1.6);
  EXPECT_EQ(levels().m_level.currentTaskNo, 2);
  // Unlike a press of the button, a requested dismount also ends the current task; shouldEndTask
  // is cleared again once that has happened.
  rider().RequestDismount();
  Wait(1.1);
  EXPECT_EQ(gorilla().parent(), &Object("Player"));
  EXPECT_FALSE(rider().shouldEndTask);
  EXPECT_TRUE(levels().m_level.areAllTasksComplete());  // the requested dismount ended the task
}

TEST_F(KitsTest, TheGunShootsAnEnemyDeadAndItsDeathIsReportedFourSecondsLater) {
  // Added to the guard's future parent before any guard exists, so the listener is in place when
  // the death is reported.
  auto& log = Object("Targets").AddComponent<DeathLog>();
  FirstPerson("FirstPersonGun");
  engine::GameObject& guard = SpawnGuard({0, 0, 10});
  auto& input = Get<game::InputControl>(kFpPlayer);
  input.SetFireMode(true);
  // Shots fall at about 0, 0.25 and 0.5 seconds; a fourth would come at 0.75.
  Wait(0.6);  // three shots at 0.25 s
  input.SetFireMode(false);
  auto& damage = *guard.GetComponent<game::CharacterDamage>();
  EXPECT_TRUE(damage.dead);
  EXPECT_FALSE(guard.GetComponent<game::SimpleEnemy>()->enabled());

  std::vector<double> left;
  for (const auto& r : records()) {
    if (r["kind"] == "damage") {
      EXPECT_EQ(r["from"], kFpPlayer);
      EXPECT_EQ(r["to"], "Targets/Guard");
      left.push_back(r["left"].get<double>());
    }
  }
  // The guard starts with 50 and loses 20 per shot. The last value is not cut off at zero, and a
  // fourth entry would mean that a dead enemy was hit again.
  EXPECT_EQ(left, (std::vector<double>{30, 10, -10}));
  auto& gun = Get<game::WeaponBehavior>(std::string(kFpPlayer) + "/Camera/Weapons/Gun");
  // Three of the five rounds in the clip are gone.
  EXPECT_EQ(gun.bulletsLeft, 2);

  // Read shortly after the third shot, up to about 0.1 s late, so the measured delay comes out a
  // little under 4 and needs the wide tolerance.
  const double died = engine().time().time;
  EXPECT_TRUE(log.removed.empty());
  Wait(4.1);
  ASSERT_EQ(log.removed.size(), 1u);
  EXPECT_EQ(log.removed[0].Get(), &guard);
  EXPECT_NEAR(log.times[0] - died, 4.0, 0.3);
}

TEST_F(KitsTest, AnEmptyClipReloadsFromTheReserve) {
  FirstPerson("FirstPersonGun");
  auto& gun = Get<game::WeaponBehavior>(std::string(kFpPlayer) + "/Camera/Weapons/Gun");
  // All five calls succeed with no frame between them, so the time between shots is not kept by
  // Fire itself. The fifth empties the clip and starts the reload at once, without another call.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(gun.Fire());
  EXPECT_EQ(gun.bulletsLeft, 0);
  EXPECT_TRUE(gun.reloading());
  EXPECT_FALSE(gun.Fire());
  Wait(1.6);
  EXPECT_EQ(gun.bulletsLeft, 5);
  // The reload moved five rounds out of the reserve, and these are left.
  EXPECT_EQ(gun.ammo, 5);
}

TEST_F(KitsTest, AnEnemyComesOverTheMeshHitsWithItsBatonAndTheBatonAnswers) {
  FirstPerson("FirstPersonBaton");
  engine::GameObject& guard = SpawnGuard({0, 0, 8});
  Wait(4.0);
  EXPECT_TRUE(guard.GetComponent<game::SimpleEnemy>()->noticed);
  EXPECT_LT(guard.transform().position().z, 2.5f);
  const float hp = Get<game::FPSPlayer>(kFpPlayer).hitPoints;
  EXPECT_LT(hp, 100.0f);
  // An odd loss would mean that something other than whole baton hits took health away.
  EXPECT_EQ(static_cast<int>(100.0f - hp) % 2, 0);  // BatonDamage 2 per hit

  auto& input = Get<game::InputControl>(kFpPlayer);
  input.SetFireMode(true);
  // The guard's 50 health needs five swings of 10, the fifth about 2 seconds in, which leaves room
  // for one late swing.
  Wait(2.6);  // a swing every 0.5 s, 10 damage each
  input.SetFireMode(false);
  auto& damage = *guard.GetComponent<game::CharacterDamage>();
  EXPECT_TRUE(damage.dead);
  // Exactly one line, even if a swing still lands after the death.
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "Enemy died: Targets/Guard"), 1);
}

TEST_F(KitsTest, AnEnemyWalksWithTheAgentItCarriesNow) {
  FirstPerson("FirstPersonBaton");
  engine::GameObject& guard = SpawnGuard({0, 0, 8});
  engine().Destroy(*guard.GetComponent<engine::NavMeshAgent>());
  Wait(1.0);
  EXPECT_TRUE(guard.GetComponent<game::SimpleEnemy>()->noticed);
  // Noticing the player does not depend on the agent, only walking does.
  EXPECT_FLOAT_EQ(guard.transform().position().z, 8.0f);  // no agent: it stands

  auto& agent = guard.AddComponent<engine::NavMeshAgent>();
  agent.speed = 3.0f;
  agent.stoppingDistance = 1.5f;
  Wait(1.0);
  // At speed 3 it could come about 3 units closer in the second; half of that is enough to show
  // that the new agent is in use.
  EXPECT_LT(guard.transform().position().z, 6.5f);
}

TEST_F(KitsTest, ASpawnedCopyTakesItsSpawnersPlaceUnlessTheSpawnerCarriesMore) {
  auto spawn = [&](const std::string& name, bool extra) -> engine::GameObject& {
    engine::GameObject& spawner = engine().CreateObject(name, &Object("Targets"));
    // Kept inactive until every component is on it, since the spawner decides by what its object
    // carries when it starts.
    spawner.SetActive(false);
    spawner.transform().SetPosition({4, 0, 9});
    spawner.AddComponent<game::PrefabSpawner>().prefab = engine().content().Template("Guard");
    if (extra) spawner.AddComponent<engine::AudioSource>();
    spawner.SetActive(true);
    return spawner;
  };
  spawn("Lone", false);
  spawn("Busy", true);
  Frames(2);
  // Looked up by path again, because the object now at this place is the copy and not the spawner
  // made above.
  engine::GameObject* lone = engine().FindByPath("Targets/Lone");
  ASSERT_NE(lone, nullptr);
  EXPECT_NE(lone->GetComponent<game::SimpleEnemy>(), nullptr);  // the copy, renamed
  EXPECT_EQ(lone->GetComponent<game::PrefabSpawner>(), nullptr);
  EXPECT_LT(glm::length(lone->transform().position() - Vector3(4, 0, 9)), 0.3f);  // it may set off
  // The audio source keeps the spawner in place, so the copy becomes its child under the
  // template's own name.
  EXPECT_NE(engine().FindByPath("Targets/Busy/Guard"), nullptr);
}

TEST_F(KitsTest, TheFirstPersonBodyWalksAlongItsHeadingFromTheInputRecord) {
  FirstPerson("FirstPersonGun");
  engine::GameObject& body = Object(kFpPlayer);
  const Vector3 start = body.transform().position();
  Axis("Vertical", 1.0f);
  Wait(1.0);
  EXPECT_NEAR(body.transform().position().z - start.z, 3.0f, 0.15f);  // walkSpeed 3

  body.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
  Get<game::FirstPersonCameraController>(std::string(kFpPlayer) + "/Camera").ResetCamera();
  const Vector3 turned = body.transform().position();
  Frame([](InputSystem& in) {
    // The vertical axis is still at 1, so the input record sums to 2; the body has to limit that
    // before it applies its speed.
    in.SetAxis("Joystick Move Y", 1.0f);  // with the stick too: still full speed, not double
    in.SetButton("Sprint", true);
  });
  Wait(1.0);
  Axis("Vertical", 0.0f);
  const Vector3 moved = body.transform().position() - turned;
  // Walk speed 3 times the sprint factor 1.6 is 4.8 units in one second.
  EXPECT_NEAR(moved.x, 3.0f * 1.6f, 0.3f);  // east, sprinting
  EXPECT_NEAR(moved.z, 0.0f, 0.05f);
}

TEST_F(KitsTest, WithNoTrackedTargetEnemiesStayIdle) {
  // An empty handle takes the map's target away, and enemies look for the player through that
  // target.
  Get<game::bl_MiniMap>("Minimap").SetTarget({});
  // Much nearer than the 8 units from which a guard notices the player in other tests, so distance
  // cannot be the reason that it stays idle.
  engine::GameObject& guard = SpawnGuard({0, 0, 3});
  Wait(2.0);
  EXPECT_FALSE(guard.GetComponent<game::SimpleEnemy>()->noticed);
  EXPECT_NEAR(guard.transform().position().z, 3.0f, 1e-4f);
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "MiniMap: tracking nothing"), 1);
}

TEST_F(KitsTest, TransformRecordsFollowTheBodyAndCameraAtAFewPerSecond) {
  Axis("Vertical", 1.0f);
  Wait(2.0);
  Axis("Vertical", 0.0f);
  Wait(1.0);
  std::vector<double> bodyTimes;
  int cameraRecords = 0;
  for (const auto& r : records()) {
    if (r["kind"] != "transform") continue;
    if (r["subject"] == "body") {
      EXPECT_EQ(r["path"], "Player/Gorilla");
      bodyTimes.push_back(r["t"].get<double>());
    } else {
      EXPECT_EQ(r["mode"], "SmoothFollow");
      ++cameraRecords;
    }
  }
  ASSERT_GE(bodyTimes.size(), 5u);  // 8 units walked, more than 0.5 apart
  // At 4 units per second the half unit is covered in 0.125 s, so while walking the limit of 0.25
  // s decides: about 2 / 0.25 = 8 records, with some slack.
  EXPECT_LE(bodyTimes.size(), 10u);
  // The small allowance absorbs rounding in the recorded times.
  for (std::size_t i = 1; i < bodyTimes.size(); ++i)
    EXPECT_GE(bodyTimes[i] - bodyTimes[i - 1], 0.25 - 1e-6);
  EXPECT_GE(cameraRecords, 2);
  // Counts body and camera records together, as do the two comparisons below.
  const int walking = CountKind("transform");
  Wait(2.0);  // standing still: nothing new
  EXPECT_EQ(CountKind("transform"), walking);

  game::TransformTrace::Settings().period = 0.5;
  Wait(2.0);  // a fixed period writes standing subjects too
  // Two seconds at a period of 0.5 give about four records for each of the two subjects, eight in
  // all; six leaves room for where the period begins.
  EXPECT_GE(CountKind("transform") - walking, 6);
}

}  // namespace
}  // namespace gametest
