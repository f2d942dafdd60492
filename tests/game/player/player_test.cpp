#include <functional>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/math/quat.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/cameras/vehicle_camera_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/fps/fps_player.h"
#include "game/kits/fps/player_weapons.h"
#include "game/kits/minimap/bl_mini_map.h"
#include "game/levels/levels_controller.h"
#include "game/player/player_config.h"
#include "game/player/player_controller.h"
#include "game/tasks/jail_controller.h"
#include "player/player_fixture.h"

namespace gametest {
namespace {

using engine::InputSystem;
using engine::Vector3;

constexpr const char* kFpPlayer = "Player/FirstPerson/FPSPlayer";

class PlayerTest : public PlayerFixture {
 protected:
  // Each test starts from the rig scene with one frame already run, so times given in the tests
  // count from after that frame.
  void SetUp() override {
    PlayerFixture::SetUp();
    Load(kRig);
    Frame();
  }
  game::PlayerController& rig() { return Get<game::PlayerController>("Player"); }
  game::PlayerWeapons& weapons() {
    return Get<game::PlayerWeapons>(std::string(kFpPlayer) + "/Camera/Weapons");
  }
  game::FPSPlayer& fps() { return Get<game::FPSPlayer>(kFpPlayer); }
  game::LevelsController& levels() { return Get<game::LevelsController>("GameController/Levels"); }
  bool shown(const std::string& path) { return Object(path).activeSelf(); }
  // Activates a configuration and lets its set-up and the weapon switch finish.
  void Configure(const std::string& name) {
    Object("Configs/" + name).SetActive(true);
    Wait(0.5);
  }
  // A trigger with `tag` at `position`, as the scene's pick-ups and weapons are.
  engine::GameObject& Trigger(const std::string& tag, Vector3 position) {
    // The name is the tag plus "Trigger", which is what damage records show as their source.
    // Nothing is touched until the caller runs a frame.
    engine::GameObject& o = engine().CreateObject(tag + "Trigger");
    o.SetTag(tag);
    o.transform().SetPosition(position);
    o.AddComponent<engine::SphereCollider>().isTrigger = true;
    return o;
  }
  // The axis is set in one frame and keeps its value through the frames of Wait, which drive no
  // input. It has to be put back to zero at the end, or the player would go on walking.
  void Walk(float seconds) {
    Frame([](InputSystem& in) { in.SetAxis("Vertical", 1.0f); });
    Wait(seconds);
    Frame([](InputSystem& in) { in.SetAxis("Vertical", 0.0f); });
  }
};

TEST_F(PlayerTest, AFirstPersonBatonTaskPutsTheRigWhereTheGorillaStoodWithTheBatonOut) {
  // The gorilla gets a pose away from the origin before the switch, so that the first-person body
  // can match it only by taking it over.
  Object("Player/Gorilla")
      .transform()
      .SetPositionAndRotation({3, 0, 4}, engine::Quat::Euler(0, 30, 0));
  Configure("FirstPersonBaton");
  engine::GameObject& fp = Object("Player/FirstPerson");
  EXPECT_TRUE(fp.activeSelf());
  EXPECT_FALSE(shown("Player/Gorilla"));
  EXPECT_NEAR(glm::length(fp.transform().position() - Vector3(3, 0, 4)), 0.0f, 1e-4f);
  EXPECT_NEAR(fp.transform().eulerAngles().y, 30.0f, 1e-3f);
  EXPECT_EQ(Get<game::bl_MiniMap>("Minimap").m_Target.Get(), &Object(kFpPlayer));
  EXPECT_FALSE(shown("ThirdPersonCamera"));
  EXPECT_EQ(weapons().currentWeapon, 1);
  EXPECT_TRUE(shown(std::string(kFpPlayer) + "/Camera/Weapons/Baton"));
  EXPECT_FALSE(shown(std::string(kFpPlayer) + "/Camera/Weapons/Gun"));
  EXPECT_FALSE(shown("HUD/Crosshair"));
  EXPECT_FALSE(shown("HUD/GunUI"));
  EXPECT_TRUE(shown("HUD/BatonUI"));
}

// The rig keeps the first-person player object it found under the first-person body between
// calls; each change of where that object is, whether it is active or exists, and of which body
// is in play must show in the next call.
TEST_F(PlayerTest, TheActiveBodyFollowsTheFirstPersonPlayer) {
  // This reference is taken before the table runs, since a later row makes firstPersonPlayer name
  // another object.
  engine::GameObject& first = *rig().firstPersonPlayer;
  engine::GameObject& player = Object(kFpPlayer);
  engine::GameObject& other = engine().CreateObject("OtherRig");
  struct Case {
    const char* what;
    std::function<void()> change;
    engine::GameObject* body;
  };
  // The rows build on each other, so their order matters: each change starts from the state the
  // previous one left. The destroyed player is not touched by later rows. The last expected body
  // is worked out while the table is built, before any change has run, and is the third-person
  // player if that was active then, otherwise null.
  const std::vector<Case> cases = {
      {"the first-person body in play", [&] { first.SetActive(true); }, &player},
      {"its player hidden", [&] { player.SetActive(false); }, &first},
      {"shown again", [&] { player.SetActive(true); }, &player},
      {"moved out", [&] { player.transform().SetParent(nullptr); }, &first},
      {"another body named",
       [&] { rig().firstPersonPlayer = engine::Handle<engine::GameObject>(other); }, &other},
      {"the player moved under it", [&] { player.transform().SetParent(&other.transform()); },
       &player},
      {"destroyed", [&] { engine().DestroyNow(player); }, &other},
      {"that body hidden", [&] { other.SetActive(false); },
       rig().thirdPersonPlayer->activeInHierarchy() ? rig().thirdPersonPlayer.Get() : nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(rig().activeBody(), c.body);
  }
}

TEST_F(PlayerTest, WeaponTableBatonWinsOverGun) {
  struct Case {
    const char* config;
    int slot;
    bool crosshair;
  };
  // With both weapons configured the result is slot 1, the baton, and the gun's crosshair and
  // panel stay hidden. With the gun alone it is slot 0 and they show.
  for (const Case& c : {Case{"FirstPersonBoth", 1, false}, Case{"FirstPersonGun", 0, true}}) {
    SCOPED_TRACE(c.config);
    Configure(c.config);
    EXPECT_EQ(weapons().currentWeapon, c.slot);
    EXPECT_EQ(shown("HUD/Crosshair"), c.crosshair);
    EXPECT_EQ(shown("HUD/GunUI"), c.crosshair);
    EXPECT_EQ(shown("HUD/BatonUI"), !c.crosshair);
    // Switched off again so that the next row's configuration is the one in force.
    Object("Configs/" + std::string(c.config)).SetActive(false);
  }
  EXPECT_TRUE(rig().usesGun);
}

TEST_F(PlayerTest, AThirdPersonTaskTakesTheFirstPersonPoseThenItsStartingPointAndRemovesItself) {
  Configure("FirstPersonGun");
  // The first-person body is moved away from the starting point (5, 0, 7). The gorilla must end at
  // that point and not at (-2, 0, 6), so the starting point has to be applied after the pose is
  // taken over.
  Object("Player/FirstPerson").transform().SetPosition({-2, 0, 6});
  Configure("ThirdPersonAtSpot");
  engine::GameObject& gorilla = Object("Player/Gorilla");
  EXPECT_TRUE(gorilla.activeSelf());
  EXPECT_FALSE(shown("Player/FirstPerson"));
  EXPECT_TRUE(shown("ThirdPersonCamera"));
  EXPECT_EQ(Get<game::VehicleCameraController>("ThirdPersonCamera").target.Get(), &gorilla);
  EXPECT_EQ(Get<game::bl_MiniMap>("Minimap").m_Target.Get(), &gorilla);
  EXPECT_NEAR(glm::length(gorilla.transform().position() - Vector3(5, 0, 7)), 0.0f, 1e-4f);
  EXPECT_NEAR(gorilla.transform().eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_TRUE(rig().isOnHorse);
  EXPECT_FALSE(rig().usesGun);
  // A null result means the whole configuration object is gone, not merely inactive.
  EXPECT_EQ(engine().FindByPath("Configs/ThirdPersonAtSpot"), nullptr);
}

TEST_F(PlayerTest, AFirstPersonStartingPointMovesTheRigRootOnceThePlayerComponentIsThere) {
  Configure("FirstPersonAtSpot");
  // The starting point moves the FirstPerson root, not the FPSPlayer object below it that carries
  // the player component.
  EXPECT_NEAR(glm::length(Object("Player/FirstPerson").transform().position() - Vector3(-6, 0, 3)),
              0.0f, 1e-4f);
  EXPECT_EQ(engine().FindByPath("Configs/FirstPersonAtSpot"), nullptr);
}

TEST_F(PlayerTest, WithoutThePlayerComponentTheFirstPersonSetUpWaitsAndChangesNothingMore) {
  // The frame after Destroy lets the removal take effect before the configuration starts looking
  // for the component.
  engine().Destroy(fps());
  Frame();
  Configure("FirstPersonAtSpot");
  Wait(1.0);
  EXPECT_TRUE(shown("Player/FirstPerson"));  // the body is in play ...
  EXPECT_FALSE(shown("HUD/GunUI"));  // ... but no weapon change, no starting point, no removal
  // The same configuration moves the body to (-6, 0, 3) when the component exists, so a body still
  // at the origin shows that this step was not reached.
  EXPECT_NEAR(glm::length(Object("Player/FirstPerson").transform().position()), 0.0f, 1e-4f);
  EXPECT_NE(engine().FindByPath("Configs/FirstPersonAtSpot"), nullptr);
}

TEST_F(PlayerTest, AStartingPointWithoutAFirstChildIsReportedAndSkipped) {
  // A position off the origin, to tell a gorilla left alone from one moved to some default point.
  Object("Player/Gorilla").transform().SetPosition({1, 0, 1});
  Configure("NoStartingPoint");
  EXPECT_EQ(
      CountLines(engine::LogLevel::Warning,
                 "PlayerConfig: no starting point (first child) under Configs/NoStartingPoint"),
      1);
  EXPECT_NEAR(glm::length(Object("Player/Gorilla").transform().position() - Vector3(1, 0, 1)), 0.0f,
              1e-4f);
}

TEST_F(PlayerTest, PickingUpTheKeyShowsItHidesTheOpenButtonAndAdvancesAtOnce) {
  ASSERT_TRUE(shown("GameController/Levels/Level1/PickUpTask_Key"));
  // Shown by hand first, otherwise finding it hidden after the pick-up would prove nothing.
  Object("HUD/KeyButton").SetActive(true);
  // 2.4 s at 4 units per second is about 9.6 units, just short of the key's centre, so the pick-up
  // comes from the colliders touching.
  Walk(2.4f);  // 4 units per second toward the key 10 units ahead
  EXPECT_TRUE(shown("HUD/KeyUI"));
  EXPECT_FALSE(shown("HUD/KeyButton"));
  EXPECT_EQ(levels().m_level.currentTaskNo, 1);
  EXPECT_FALSE(shown("GameController/Levels/Level1/PickUpTask_Key"));
  EXPECT_TRUE(shown("GameController/Levels/Level1/GoToDestination_Ride"));
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "Picked up the key"), 1);
}

TEST_F(PlayerTest, AJailLockOfAJailWhoseTaskHasNotStartedDoesNothing) {
  // The level is still at its key task here, so the jail's own task has not begun. Two frames
  // cover both entering the trigger and staying in it.
  Trigger("JailLock", {0, 1, 0});
  Frames(2);
  EXPECT_FALSE(rig().jailLock);
  EXPECT_FALSE(shown("HUD/KeyButton"));
}

// In and out of a jail's lock: before the jail's task has armed it nothing shows, on the way in
// or out; once armed the open button shows inside and the key indicator stays on the way out.
TEST_F(PlayerTest, AJailLockActsOnlyOnceItsTaskHasStarted) {
  for (const bool armed : {false, true}) {
    SCOPED_TRACE(armed);
    engine::GameObject& jail = engine().CreateObject(armed ? "ArmedJail" : "WaitingJail");
    jail.AddComponent<game::JailController>().SetEnabled(armed);
    engine::GameObject& lock = Trigger("JailLock", {0, 1, 0});
    lock.transform().SetParent(&jail.transform());
    Frames(2);
    EXPECT_EQ(rig().jailLock.Get(), armed ? &lock : nullptr);
    EXPECT_EQ(shown("HUD/KeyButton"), armed);
    lock.transform().SetPosition({0, 1, 30});  // the player walks out
    Frames(2);
    EXPECT_FALSE(rig().jailLock);
    EXPECT_FALSE(shown("HUD/KeyButton"));
    EXPECT_EQ(shown("HUD/KeyUI"), armed);
    engine().DestroyNow(jail);
    Object("HUD/KeyUI").SetActive(false);
  }
}

TEST_F(PlayerTest, AGunTriggerRunsItsPickUpsSetUp) {
  // The gun trigger belongs to the scene; moving the gorilla onto it stands in for walking there.
  Object("Player/Gorilla").transform().SetPosition({0, 0, -20});
  Wait(0.5);
  EXPECT_TRUE(shown("Player/FirstPerson"));
  EXPECT_EQ(weapons().currentWeapon, 0);
  EXPECT_TRUE(shown("HUD/GunUI"));
}

TEST_F(PlayerTest, BatonHitsHurtTheFirstPersonPlayerAndAreTraced) {
  Configure("FirstPersonGun");
  engine::GameObject& baton = Trigger("Baton", {0, 1, 0});
  Frame();
  EXPECT_FLOAT_EQ(fps().hitPoints, 98.0f);
  ASSERT_EQ(CountKind("damage"), 1);
  for (const auto& r : records()) {
    if (r["kind"] != "damage") continue;
    EXPECT_EQ(r["from"], "BatonTrigger");
    EXPECT_EQ(r["to"], kFpPlayer);
    EXPECT_EQ(r["amount"], 2.0);
    EXPECT_EQ(r["left"], 98.0);
  }
  // The frame in between is needed: it ends the contact, so that switching the baton on again
  // makes a new one and costs another 2 points, from 98 to 96.
  baton.SetActive(false);
  Frame();
  baton.SetActive(true);
  Frame();
  EXPECT_FLOAT_EQ(fps().hitPoints, 96.0f);  // every new contact is a hit
}

TEST_F(PlayerTest, TheHealthOfferComesOnceAtFifteenPointsAndThoseHitsNoLongerHurt) {
  Configure("FirstPersonGun");
  // The limit is compared with the points before the hit. 16 is above 15, so the first hit still
  // counts; the second finds 14 and brings the offer instead of damage.
  fps().hitPoints = 16.0f;
  fps().ApplyDamage(2.0f);  // found above 15: lowered to 14
  EXPECT_FLOAT_EQ(fps().hitPoints, 14.0f);
  EXPECT_FALSE(fps().healthOfferShown);
  fps().ApplyDamage(2.0f);
  // Subtracting 50 from 14 would kill the player, so an unchanged 14 and a false dead flag show
  // that the hit was ignored.
  fps().ApplyDamage(50.0f);
  EXPECT_FLOAT_EQ(fps().hitPoints, 14.0f);
  EXPECT_TRUE(fps().healthOfferShown);
  EXPECT_FALSE(fps().dead);
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "FPSPlayer: health at 14, offering a second chance"),
            1);
  EXPECT_EQ(CountKind("damage"), 3);  // every hit is traced, also those that change nothing
}

// The first-person player object walks away from its rig's root: switching bodies and taking a
// starting point after a walk move that object, not only the root, and keep the point's facing.
TEST_F(PlayerTest, SwitchingBodiesAfterAWalkKeepsThePlayerWhereTheyStand) {
  engine::GameObject& player = Object(kFpPlayer);
  engine::GameObject& gorilla = Object("Player/Gorilla");
  Configure("FirstPersonGun");
  Walk(1.0f);
  const Vector3 walked = player.transform().position();
  ASSERT_GT(glm::length(walked), 2.0f);
  Configure("ThirdPerson");
  EXPECT_NEAR(glm::length(gorilla.transform().position() - walked), 0.0f, 1e-4f);
  Object("Configs/FirstPersonGun").SetActive(false);
  Configure("FirstPersonGun");
  EXPECT_NEAR(glm::length(player.transform().position() - walked), 0.0f, 1e-4f);

  Walk(1.0f);
  Configure("FirstPersonAtSpot");
  Frames(10);
  EXPECT_NEAR(glm::length(player.transform().position() - Vector3(-6, 0, 3)), 0.0f, 1e-4f);
  EXPECT_NEAR(engine::Quat::Yaw(player.transform().rotation()), 180.0f, 1e-2f);
}

// A case of two bodies: the first-person one (true) or the third-person one (false).
class PlayerBodyTest : public PlayerTest, public ::testing::WithParamInterface<bool> {};

std::string BodyName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "FirstPerson" : "ThirdPerson";
}

// A starting point's facing outlives the first-person view's next look steps, whether the
// first-person body was already in play (true) or comes into play with it.
TEST_P(PlayerBodyTest, AFirstPersonStartingPointKeepsItsFacing) {
  if (GetParam()) Configure("FirstPersonGun");
  Configure("FirstPersonAtSpot");
  Frames(30);
  EXPECT_NEAR(engine::Quat::Yaw(Object(kFpPlayer).transform().rotation()), 180.0f, 1e-2f);
  Drag(0, {1200, 500}, {100, 0});  // a look drag turns on from there, by 2 degrees
  Frames(60);
  EXPECT_NEAR(engine::Quat::Yaw(Object(kFpPlayer).transform().rotation()), 182.0f, 1e-2f);
}

// Death of the body in play away from the rig's root: the death object lies where the body
// stood and the third-person camera shows it from close by.
TEST_P(PlayerBodyTest, DeathKeepsACameraOnWhereThePlayerDied) {
  const bool firstPerson = GetParam();
  if (firstPerson) Configure("FirstPersonGun");
  Walk(1.0f);
  const engine::GameObject& body = Object(firstPerson ? kFpPlayer : "Player/Gorilla");
  const Vector3 at = body.transform().position();
  ASSERT_GT(glm::length(at - Object("Player").transform().position()), 2.0f);
  rig().PlayerDead();
  Frames(30);
  EXPECT_FALSE(shown("Player"));
  engine::GameObject& dead = Object("DeadGorilla");
  EXPECT_TRUE(dead.activeSelf());
  EXPECT_NEAR(glm::length(dead.transform().position() - at), 0.0f, 1e-4f);
  engine::GameObject& camera = Object("ThirdPersonCamera");
  EXPECT_TRUE(camera.activeInHierarchy());
  EXPECT_EQ(Get<game::VehicleCameraController>("ThirdPersonCamera").target.Get(),
            &Object("DeadGorilla/LookAt"));
  EXPECT_LT(glm::length(camera.transform().position() - at), 15.0f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, PlayerBodyTest, ::testing::Bool(), BodyName);

TEST_F(PlayerTest, DyingSwapsTheRigForItsDeathObjectAndFramesIt) {
  Configure("FirstPersonGun");
  Object("Player").transform().SetPosition({4, 0, 2});
  // 30 is above the offer limit of 15, so the hit of 40 counts in full and takes the points below
  // zero without a second chance.
  fps().hitPoints = 30.0f;
  fps().ApplyDamage(40.0f);
  EXPECT_TRUE(fps().dead);
  EXPECT_FALSE(shown("Player"));
  engine::GameObject& dead = Object("DeadGorilla");
  EXPECT_TRUE(dead.activeSelf());
  EXPECT_NEAR(glm::length(dead.transform().position() - Vector3(4, 0, 2)), 0.0f, 1e-4f);
  EXPECT_EQ(Get<game::VehicleCameraController>("ThirdPersonCamera").target.Get(),
            &Object("DeadGorilla/LookAt"));
  // The rig is hidden, not destroyed, so its player component can still be hit. A hit after death
  // must not run the death sequence again.
  fps().ApplyDamage(5.0f);
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "FPSPlayer: the player died"), 1);
}

TEST_F(PlayerTest, TheParkingTriggerEndsTheRideTask) {
  // Skips the key task, because the parking trigger sits under the second task's object.
  levels().ChangeTask();  // to GoToDestination_Ride
  Object("Player/Gorilla").transform().SetPosition({0, 0, -9.5f});
  Wait(1.0);
  EXPECT_FALSE(shown("GameController/Levels/Level1/GoToDestination_Ride/Parking"));
  EXPECT_TRUE(Get<game::bl_MiniMapItem>("GameController/Levels/Level1/GoToDestination_Ride/Parking")
                  .removed);
  EXPECT_FALSE(shown("HUD"));  // the HUD canvases hide
  EXPECT_EQ(levels().m_level.currentTaskNo, 1);
  // The first second was too short for the delay, hence slot 1 above; now about 2 s have passed
  // and the task has moved on.
  Wait(1.0);  // 1.5 s after the trigger the task ends
  EXPECT_EQ(levels().m_level.currentTaskNo, 2);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// Adds nothing to the rig set-up; it groups the door test under its own name.
class OpenEntranceTest : public PlayerTest {};

TEST_F(OpenEntranceTest, TheDoorOpensWhileThePlayerOrAnNpcStandsInItsSensor) {
  auto& door = Get<engine::Animator>("Door");
  Object("Player/Gorilla").transform().SetPosition({-20, 0, 0});
  Frames(2);  // entering, then staying
  EXPECT_TRUE(door.GetBool("ShouldOpen"));
  Object("Player/Gorilla").transform().SetPosition({0, 0, 0});
  Frame();
  EXPECT_FALSE(door.GetBool("ShouldOpen"));

  // A body on another layer leaves the door shut; one on "NPCs" opens it.
  for (int layer : {0, 9}) {
    // The body is kinematic, so it stays where it is put while the sensor looks at its layer.
    engine::GameObject& body = engine().CreateObject("Body" + std::to_string(layer));
    body.SetLayer(layer);
    body.transform().SetPosition({-20, 1, 0});
    body.AddComponent<engine::Rigidbody>().isKinematic = true;
    body.AddComponent<engine::SphereCollider>();
    Frames(2);
    EXPECT_EQ(door.GetBool("ShouldOpen"), layer == 9);
    // Takes the body out of the sensor and gives the door time to shut, so that the next layer is
    // tested with an empty sensor.
    body.transform().SetPosition({0, 1, 30});
    Frames(2);
  }
}

}  // namespace
}  // namespace gametest
