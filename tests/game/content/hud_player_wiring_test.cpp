/*
 * Drives the shipped HUD and the player rig together and checks that each side reacts to the
 * other: damage redraws the health bar, the fire button spends bullets that the counter shows, and
 * taps open a lock or mount a horse. Input goes in either as events raised on a control or as a
 * simulated finger at the control's place on screen. Results are read from component state, from
 * object visibility and from the trace records that the fixture collects. Tests that need the gun
 * first switch the rig to its first-person body.
 */
#include <array>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/fps/fps_player.h"
#include "game/kits/fps/player_weapons.h"
#include "game/kits/fps/weapon_behavior.h"
#include "game/kits/horse/horse.h"
#include "game/kits/horse/rider.h"
#include "game/player/player_controller.h"
#include "game/scene/scene_controller.h"
#include "game/ui/levels_ui_manager.h"
#include "game_fixture.h"

#ifndef ONSLAUGHT_CONTENT_DIR
#define ONSLAUGHT_CONTENT_DIR ONSLAUGHT_FIXTURES_DIR "/../../content"
#endif

namespace gametest {
namespace {

// The shipped gameplay scene: the HUD's controls and displays against the player rig.
class HudPlayerWiringTest : public GameFixture {
 protected:
  // Lies outside the story levels, which run from 1 to 10. It is written after the scene has
  // loaded but before the first frame runs, so that the frame already sees it.
  static constexpr int kNoLevel = 11;
  void SetUp() override {
    GameFixture::SetUp();
    Start(ONSLAUGHT_CONTENT_DIR, "GamePlay");
    // No story level: the city to roam, with the HUD up and no fly-over hiding it.
    game::SceneController::instance()->currentLevel = kNoLevel;
    engine().RunFrame();
  }
  game::PlayerController& rig() { return *game::GameController::instance()->m_playerController; }
  game::LevelsUIManager& ui() { return *game::LevelsUIManager::instance(); }
  game::FPSPlayer& fps() {
    return *rig().firstPersonPlayer->GetComponentInChildren<game::FPSPlayer>(true);
  }
  // Looks at the whole parent chain, so a control that is active itself but sits under a hidden
  // panel counts as not shown.
  bool shown(const std::string& path) { return Object(path).activeInHierarchy(); }
  void RunFor(double seconds) { RunUntil(engine().time().time + seconds); }
  // The first-person body in play with the gun (slot 0) out.
  void FirstPersonWithGun() {
    rig().thirdPersonPlayer->SetActive(false);
    rig().firstPersonPlayer->SetActive(true);
    // The two flags choose the weapon: (false, true) brings out the gun, and (true, false), used
    // further down, the baton. The half second that follows gives the switch time to finish.
    rig().ChangeWeapon(false, true);
    RunFor(0.5);
  }
  game::WeaponBehavior& gun() {
    return *rig()
                .firstPersonPlayer->GetComponentInChildren<game::PlayerWeapons>(true)
                ->currentWeaponBehavior();
  }
  // The screen centre of a HUD object.
  engine::Vector2 Centre(const std::string& path) {
    // Corners 0 and 2 are diagonally opposite, so their mean is the middle: (100, 100) and (300,
    // 200) give (200, 150).
    std::array<engine::Vector3, 4> c;
    Object(path).GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  // A finger that taps `path` where it is on screen.
  void Tap(const std::string& path) {
    const engine::Vector2 at = Centre(path);
    auto& in = engine().State<engine::InputSystem>();
    // Press and release go into separate frames so that the UI sees a finger down and then up.
    // Both steps capture locals by reference, so the empty step at the end has to replace them
    // before this function returns.
    engine().SetInputStep([&] { in.TouchDown(0, at); });
    engine().RunFrame();
    engine().SetInputStep([&] { in.TouchUp(0); });
    engine().RunFrame();
    engine().SetInputStep({});
  }
  // Returns the numbers of the lit icons in rising order instead of a count, so a test also
  // notices when the wrong icons are lit.
  std::vector<int> FilledBullets() {
    std::vector<int> filled;
    for (int i = 1; i <= 5; ++i) {
      if (shown("HUDCanvas/Bullets/Bullet" + std::to_string(i) + "/Filled")) filled.push_back(i);
    }
    return filled;
  }
};

TEST_F(HudPlayerWiringTest, FallingHealthRedrawsTheBarAndTheOfferOpensAtFifteenPoints) {
  FirstPersonWithGun();
  // Drops the records made while the scene opened and the weapon changed, which would otherwise be
  // counted in the first step.
  records().clear();
  const engine::Image& bar = *Object("HUDCanvas/HealthBar").GetComponent<engine::Image>();
  const struct {
    float hit;
    double fill;
    const char* sprite;
    // How many sprite records this step's frame should hold. Starting from 100 points, the hits
    // leave 80, 25 and 15; the sprite changes only on the way from 80 to 25, and at 15 the danger
    // sprite is already in place.
    int spriteSwaps;
  } steps[] = {{20, 0.8, "health_bar", 0},
               {55, 0.25, "health_bar_danger", 1},
               {10, 0.15, "health_bar_danger", 0}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.hit);
    fps().ApplyDamage(s.hit);
    engine().RunFrame();
    EXPECT_EQ(CountRecords("fill", "path", "HUDCanvas/HealthBar"), 1);
    EXPECT_EQ(CountRecords("sprite", "path", "HUDCanvas/HealthBar"), s.spriteSwaps);
    // The values are compared for all fill and sprite records of the frame, whatever their path,
    // while the counts above look at the health bar alone.
    for (const auto& r : records()) {
      if (r["kind"] == "fill") {
        EXPECT_NEAR(r["value"].get<double>(), s.fill, 1e-6);
      } else if (r["kind"] == "sprite") {
        EXPECT_EQ(r["sprite"], s.sprite);
      }
    }
    EXPECT_EQ(bar.sprite->name, s.sprite);
    records().clear();
  }
  engine().RunFrame();  // unchanged health: nothing redrawn
  EXPECT_EQ(CountRecords("fill", "path", "HUDCanvas/HealthBar"), 0);

  fps().ApplyDamage(10);  // found at 15: the second-chance offer, the points stay
  // Counts frames instead of using RunFor: once the time scale is 0 game time no longer advances,
  // and a wait for a later time would never end.
  RunFrames(120);         // 1.5 s of game time, which then stands still
  EXPECT_FLOAT_EQ(fps().hitPoints, 15.0f);
  EXPECT_TRUE(shown("Screens/BulletRewardedVideoPanel"));
  EXPECT_TRUE(ui().pausePress);
  EXPECT_EQ(engine().time().timeScale, 0.0f);
}

TEST_F(HudPlayerWiringTest, HoldingTheFireButtonSpendsBulletsShownOnTheHudAndAReloadRefillsThem) {
  FirstPersonWithGun();
  ASSERT_TRUE(shown("HUDCanvas/Bullets"));
  EXPECT_EQ(FilledBullets(), (std::vector<int>{1, 2, 3, 4, 5}));  // a full clip of 10
  auto* fire = Object("HUDCanvas/Fire").GetComponent<engine::EventTrigger>();
  // The button counts as held from this event until the PointerUp below, so the frames run in
  // between fire without further input.
  fire->Raise(engine::EventTriggerType::PointerDown);
  while (gun().bulletsLeft > 3) engine().RunFrame();
  fire->Raise(engine::EventTriggerType::PointerUp);
  // A further second of play would reveal shots that continue after the release.
  RunFor(1.0);
  EXPECT_EQ(gun().bulletsLeft, 3);  // released: no more shots
  // Three bullets light three icons, so the five icons cannot tell a clip of 10 from one of 5.
  EXPECT_EQ(FilledBullets(), (std::vector<int>{1, 2, 3}));

  fire->Raise(engine::EventTriggerType::PointerDown);
  while (gun().bulletsLeft > 0) engine().RunFrame();
  fire->Raise(engine::EventTriggerType::PointerUp);
  EXPECT_TRUE(FilledBullets().empty());
  // No reload button is pressed: emptying the clip is enough to start the reload, and the extra
  // 0.1 s carries the wait past its end.
  RunFor(gun().reloadTime + 0.1);
  EXPECT_EQ(gun().bulletsLeft, 10);
  EXPECT_EQ(FilledBullets(), (std::vector<int>{1, 2, 3, 4, 5}));

  rig().ChangeWeapon(true, false);  // the baton: the gun and its counter go away
  RunFor(0.5);
  EXPECT_FALSE(shown("HUDCanvas/Bullets"));
}

TEST_F(HudPlayerWiringTest, TappingTheKeyButtonOpensTheLockThePlayerStandsAt) {
  engine::GameObject& lock = engine().CreateObject("JailLock");
  // The rig's handle tells the key button which lock to open, so it must be set before the tap.
  // Opening deactivates the lock and clears the handle, which the checks below confirm.
  rig().jailLock = engine::Handle<engine::GameObject>(lock);
  ui().EnableKeyButton(true);
  Tap("HUDCanvas/Key/OpenLock");
  EXPECT_FALSE(lock.activeSelf());
  EXPECT_FALSE(rig().jailLock);
  EXPECT_TRUE(shown("HUDCanvas/Key"));
  EXPECT_FALSE(shown("HUDCanvas/Key/OpenLock"));
  // Exactly one line shows that a single tap opened the lock once, not once for the press and
  // again for the release.
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "Opening the jail lock JailLock"), 1);
}

TEST_F(HudPlayerWiringTest, TappingTheMountButtonMountsTheHorseInReach) {
  std::vector<game::Horse*> horses = engine().FindObjectsOfType<game::Horse>();
  ASSERT_FALSE(horses.empty());
  game::Horse& horse = *horses.front();
  engine::GameObject& gorilla = *rig().thirdPersonPlayer;
  // One unit to the side puts the gorilla within reach of the horse, which the mount button
  // depends on.
  gorilla.transform().SetPosition(horse.transform().position() + engine::Vector3(1, 0, 0));
  Object("HUDCanvas/Horse").SetActive(true);  // as the horse task shows it
  Tap("HUDCanvas/Horse");
  RunFor(1.1);
  auto* rider = gorilla.GetComponent<game::Rider>();
  EXPECT_TRUE(rider->isMounted());
  // The link is checked from both ends: the rider reports being mounted, and the horse points back
  // to that same rider.
  EXPECT_EQ(horse.rider.Get(), rider);
  EXPECT_TRUE(rig().isOnHorse);
}

TEST_F(HudPlayerWiringTest, HudButtonsLieClearOfTheJoystick) {
  std::array<engine::Vector3, 4> j;
  Object("TouchControls/Joystick").GetComponent<engine::RectTransform>()->GetWorldCorners(j);
  for (const char* button : {"HUDCanvas/Fire", "HUDCanvas/Zoom", "HUDCanvas/Horse",
                             "HUDCanvas/Key/OpenLock", "HUDCanvas/Pause"}) {
    SCOPED_TRACE(button);
    std::array<engine::Vector3, 4> b;
    Object(button).GetComponent<engine::RectTransform>()->GetWorldCorners(b);
    // Corner 0 holds the smaller coordinates and corner 2 the larger. Two rectangles are apart
    // when one ends before the other begins on at least one axis: a joystick ending at x = 400 and
    // a button starting at 500 pass, while edges that just touch do not.
    const bool apart = b[2].x < j[0].x || j[2].x < b[0].x || b[2].y < j[0].y || j[2].y < b[0].y;
    EXPECT_TRUE(apart);
    EXPECT_GT(b[2].x - b[0].x, 0.0f);  // a button with area, on screen
    EXPECT_LE(b[2].x, 1920.0f);
  }
}

}  // namespace
}  // namespace gametest
