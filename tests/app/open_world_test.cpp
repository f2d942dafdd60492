/*
 * Drives the shipped game's open world in two ways. The first tests step a launched app frame by
 * frame: they move objects, click widgets by path, let time pass or wait for a condition, then
 * read the live scene and the trace text. The last two run whole launches through Play, with a
 * store and a world file written beforehand, and judge them by the summary and the trace file. In
 * the stepped tests Launch has to come first, since the other helpers reach the engine and the
 * trace through what it creates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "app/launch/app.h"
#include "app/launch/embedded_content.h"
#include "app/launch/play.h"
#include "app_test_support.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "game/kits/fps/character_damage.h"
#include "game/kits/fps/fps_player.h"
#include "game/levels/levels_controller.h"
#include "game/timer/timer.h"
#include "game/ui/levels_ui_manager.h"

namespace {

using apptest::AppTest;

// Distance over the ground, leaving height out: (0, 5, 0) and (3, 0, 4) are 5 apart.
float Flat(engine::Vector3 a, engine::Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Launches of the shipped game into the open world, played by hand: no autopilot, the store in
// memory with the open-world mode (and every level) unlocked.
class OpenWorldTest : public AppTest {
 protected:
  void Launch(const std::string& scene) {
    app::LaunchOptions o;
    o.autopilot = false;
    o.startScene = scene;
    o.until = {app::StopCondition::Parse("time:600")};  // played by hand: never idle
    trace_ = std::make_shared<std::ostringstream>();
    app_ = std::make_unique<app::App>(app::EmbeddedContent(), platform::World::Default(), o,
                                      std::nullopt, trace_);
    // The store is handed over before Start, so the launch finds the mode and the levels unlocked
    // from its first frame.
    auto store = engine::PreferencesStore::InMemory();
    store->SetInt("LevelsUnlocked", 10);
    store->SetInt("hasOpenWorldMode", 1);
    app_->UseStore(std::move(store));
    app_->Start();
    // Half a second of frames lets the start scene get going before a test touches it.
    RunFor(0.5);
  }
  engine::Engine& engine() { return app_->engine(); }
  // Counts unscaled time, so it also comes to an end while a pause holds timeScale at 0. If the
  // launch stops early, the assertion records a failure and leaves this helper, not the calling
  // test.
  void RunFor(double seconds) {
    const double end = engine().time().unscaledTime + seconds;
    while (engine().time().unscaledTime + 1e-9 < end) ASSERT_FALSE(app_->Step());
  }
  // Checks the condition before each step and once more when time is up, so a change made by the
  // last frame still counts. A launch that stops gives false at once, without another check.
  bool RunUntilTrue(double seconds, const std::function<bool()>& done) {
    const double end = engine().time().unscaledTime + seconds;
    while (engine().time().unscaledTime < end) {
      if (done()) return true;
      if (app_->Step()) return false;  // the launch stopped
    }
    return done();
  }
  engine::GameObject& Object(const std::string& path) {
    engine::GameObject* o = engine().FindByPath(path);
    // The exception ends the test as a failure that names the path, so callers can use the
    // reference without a check.
    if (o == nullptr) throw std::runtime_error("no object at " + path);
    return *o;
  }
  // A missing object, an inactive one and one under an inactive parent all count as not shown.
  bool Shown(const std::string& path) {
    const engine::GameObject* o = engine().FindByPath(path);
    return o != nullptr && o->activeInHierarchy();
  }
  void Click(const std::string& path) {
    engine().State<engine::InputSystem>().QueueClick(
        engine::Handle<engine::GameObject>(Object(path)));
    // The click is only queued above; it takes some frames for the input system to deliver it and
    // for the screen to react.
    RunFor(0.1);
  }
  std::string Scene() { return engine().scenes().GetActiveScene().name(); }
  std::string Trace() const { return trace_->str(); }
  game::FPSPlayer& Gorilla() { return *Object("Player/Gorilla").GetComponent<game::FPSPlayer>(); }

  // Shared with the app, which writes its trace here while the tests read the text gathered so
  // far.
  std::shared_ptr<std::ostringstream> trace_;
  std::unique_ptr<app::App> app_;
};

TEST_F(OpenWorldTest, TheUnlockedModesButtonOpensTheCityWithTheRigAndHudAndNoCountdown) {
  Launch("ModeSelection");
  // Launch set hasOpenWorldMode to 1, so the lock must be gone before the button is worth
  // clicking.
  ASSERT_FALSE(Shown("Canvas/OpenWorld/Lock"));
  Click("Canvas/OpenWorld");
  ASSERT_TRUE(RunUntilTrue(10.0, [&] { return Scene() == "OpenWorld"; }));
  RunFor(1.0);
  for (const char* shown :
       {"Player/Gorilla", "ThirdPersonCamera", "HUDCanvas/HealthBar", "HUDCanvas/Fire",
        "HUDCanvas/Zoom", "HUDCanvas/Horse", "HUDCanvas/Pause", "TouchControls/Joystick", "Minimap",
        "Stables/StreetHorse", "Patrols/ParkHunter1/Guard", "Herd/Deer1", "Jails/LabJail/Lock"}) {
    EXPECT_TRUE(Shown(shown)) << shown;
  }
  EXPECT_FALSE(Shown("Player/FirstPerson"));
  EXPECT_EQ(engine().FindObjectOfType<game::Timer>(true), nullptr);
  EXPECT_EQ(engine().FindObjectOfType<game::LevelsController>(true), nullptr);
  EXPECT_EQ(engine().time().timeScale, 1.0f);
  // The trace covers the whole launch, so a countdown text that was written and later removed
  // would be found too.
  EXPECT_EQ(Trace().find("\"kind\":\"text\",\"path\":\"HUDCanvas/Timer"), std::string::npos);
  // The city is the gameplay scene's, from the same templates: its districts stand where the
  // story's do.
  EXPECT_TRUE(Shown("City/Places/Park"));
  EXPECT_TRUE(Shown("Buildings/Block1"));
}

TEST_F(OpenWorldTest, APatrolGuardWhoReachesTheGorillaHurtsIt) {
  Launch("OpenWorld");
  // The gorilla waits on the zoo guard's beat.
  Object("Player/Gorilla").transform().SetPosition({10.0f, 0.0f, -42.0f});
  // Any loss of hit points ends the wait; the trace then tells who caused it, so damage from
  // another source would not pass.
  ASSERT_TRUE(RunUntilTrue(20.0, [&] { return Gorilla().hitPoints < Gorilla().maxHitPoints; }));
  const std::string t = Trace();
  EXPECT_NE(t.find("Enemy noticed the player: Patrols/ZooGuard/Guard"), std::string::npos);
  EXPECT_NE(
      t.find(R"("kind":"damage","from":"Patrols/ZooGuard/Guard/Baton","to":"Player/Gorilla")"),
      std::string::npos);
  EXPECT_NE(Shown("HUDCanvas/HealthBar"), false);
}

TEST_F(OpenWorldTest, ABeatenGuardComesBackOutOfSight) {
  Launch("OpenWorld");
  engine::GameObject& guard = Object("Patrols/LabGuard/Guard");
  // The handle follows this one guard, while the path will later name its replacement. Only the
  // handle can tell when the old body is gone.
  const engine::Handle<engine::GameObject> dead(guard);
  guard.GetComponent<game::CharacterDamage>()->ApplyDamage(100.0f, "test");
  RunFor(10.0);
  EXPECT_TRUE(dead);  // not back yet: the body lies where it fell
  ASSERT_TRUE(RunUntilTrue(30.0, [&] { return !dead; }));
  // Looked up again, because `guard` refers to the object that has just been destroyed.
  engine::GameObject& back = Object("Patrols/LabGuard/Guard");
  EXPECT_FALSE(back.GetComponent<game::CharacterDamage>()->dead);
  const engine::Vector3 at = back.transform().position();
  const engine::Vector3 player = Object("Player/Gorilla").transform().position();
  EXPECT_GE(Flat(at, player), 25.0f);
  bool atASpawnPoint = false;
  const engine::GameObject& points = Object("SpawnPoints");
  // The new guard may come back at any of the spawn points, so being within 1 unit of one of them
  // is enough.
  for (std::size_t i = 0; i < points.childCount(); ++i) {
    atASpawnPoint |= Flat(points.child(i).transform().position(), at) < 1.0f;
  }
  EXPECT_TRUE(atASpawnPoint);
  const std::string t = Trace();
  EXPECT_NE(t.find(R"("kind":"kill","path":"Patrols/LabGuard/Guard","by":"test")"),
            std::string::npos);
  EXPECT_NE(t.find(R"("kind":"respawn","path":"Patrols/LabGuard/Guard","from":"Guard")"),
            std::string::npos);
}

TEST_F(OpenWorldTest, DeathOffersTheSecondChanceThenRestartsAtTheNearestSpawnPoint) {
  Launch("OpenWorld");
  Object("Player/Gorilla").transform().SetPosition({-55.0f, 0.0f, -45.0f});  // by the lab
  // The first hit takes 86 hit points and leaves 14. The small second hit then lands on a gorilla
  // that is already low, which brings up the offer.
  Gorilla().ApplyDamage(86.0f, "test");
  Gorilla().ApplyDamage(2.0f, "test");  // at 14 hit points: the offer
  ASSERT_TRUE(RunUntilTrue(3.0, [&] { return Shown("Screens/BulletRewardedVideoPanel"); }));
  // Game time stands still behind the panel, but the helpers wait on unscaled time, so the clicks
  // below still get their frames.
  EXPECT_EQ(engine().time().timeScale, 0.0f);
  Click("Screens/BulletRewardedVideoPanel/Decline");
  EXPECT_TRUE(Shown("Screens/GameOverPanel"));
  EXPECT_NE(Trace().find(R"("kind":"death","path":"Player/Gorilla")"), std::string::npos);
  // This reference is used again after the restart, which works because the scene is not reloaded
  // and the audio source lives on.
  auto& music = *Object("SoundManager/Music").GetComponent<engine::AudioSource>();
  EXPECT_TRUE(music.mute);  // the game-over cue
  Click("Screens/GameOverPanel/Restart");
  EXPECT_FALSE(Shown("Screens/GameOverPanel"));
  EXPECT_FALSE(music.mute);
  EXPECT_EQ(engine().time().timeScale, 1.0f);
  EXPECT_EQ(Gorilla().hitPoints, Gorilla().maxHitPoints);
  // The gorilla died beside the lab, so the lab is the nearest spawn point; the 0.5 allows for a
  // little movement after it is placed there.
  EXPECT_LT(Flat(Object("Player/Gorilla").transform().position(),
                 Object("Landmarks/Lab").transform().position()),
            0.5f);
  EXPECT_EQ(Scene(), "OpenWorld");  // no reload: the city goes on
}

TEST_F(OpenWorldTest, TheMountButtonMountsTheNearestHorseAndGetsOffIt) {
  Launch("OpenWorld");
  Object("Player/Gorilla").transform().SetPosition({-31.0f, 0.0f, -72.0f});  // by the street horse
  // A few frames at the new position, so that the button press finds the street horse as the
  // nearest one.
  RunFor(0.2);
  Click("HUDCanvas/Horse");
  // Mounting takes time, so the result is looked for after 1.5 seconds rather than right after the
  // click.
  RunFor(1.5);
  EXPECT_NE(Trace().find(R"("kind":"ride","step":"mounted","horse":"Stables/StreetHorse")"),
            std::string::npos);
  // While riding, the gorilla is shown by an object under the horse's seat; after getting off, the
  // player's own object must be active again.
  EXPECT_TRUE(Shown("Stables/StreetHorse/Seat/Gorilla"));
  Click("HUDCanvas/Horse");
  RunFor(1.5);
  EXPECT_NE(Trace().find(R"("kind":"ride","step":"dismounted","horse":"Stables/StreetHorse")"),
            std::string::npos);
  EXPECT_TRUE(Shown("Player/Gorilla"));
}

TEST_F(OpenWorldTest, ThePauseScreenResumesOrLeavesForTheMainMenu) {
  Launch("OpenWorld");
  Click("HUDCanvas/Pause");
  EXPECT_TRUE(Shown("Screens/PausePanel"));
  EXPECT_EQ(engine().time().timeScale, 0.0f);
  Click("Screens/PausePanel/Resume");
  EXPECT_FALSE(Shown("Screens/PausePanel"));
  EXPECT_EQ(engine().time().timeScale, 1.0f);
  Click("HUDCanvas/Pause");
  Click("Screens/PausePanel/MainMenu");
  // The pause left timeScale at 0, so this wait depends on unscaled time to run out if the menu
  // does not load.
  EXPECT_TRUE(RunUntilTrue(15.0, [&] { return Scene() == "MainMenu"; }));
  // Leaving through the menu must undo the pause as Resume does, or the main menu would start with
  // its time stopped.
  EXPECT_EQ(engine().time().timeScale, 1.0f);
}

}  // namespace

namespace {

using apptest::ReadFile;
using apptest::TempDir;
using apptest::WriteFile;

// The autopilot on a store that already has the mode: it goes to the open world, not the story,
// for as long as the world says, with a banner while it roams and an interstitial as it leaves;
// with no minutes to roam it plays the story's last level.
TEST_F(AppTest, WithTheModeInTheStoreTheAutopilotRoamsTheOpenWorldForTheWorldsTime) {
  const struct {
    const char* minutes;
    bool visits;
  } cases[] = {{"0.25", true}, {"0", false}};
  for (const auto& c : cases) {
    // A fresh folder for each case, so the second launch does not inherit the store or the trace
    // of the first.
    TempDir dir;
    {
      // The inner block drops the store before Play opens the same database file.
      auto store = engine::PreferencesStore::Open(dir / "prefs.db");
      store->SetInt("LevelsUnlocked", 10);
      store->SetInt("SDKsessionNumber", 1);  // this launch is the second: ads may show
    }
    WriteFile(dir / "world.json",
              std::string(R"({"player": {"openWorldMinutes": )") + c.minutes + "}}");
    app::PlayOptions o;
    o.prefs = dir / "prefs.db";
    o.world = dir / "world.json";
    o.trace = dir / "trace.jsonl";
    const app::PlaySummary s = app::Play(o, nullptr);
    const std::string t = ReadFile(*o.trace);
    // The scene activations in the trace show which way the autopilot went; exactly one of the two
    // scenes is expected in each case.
    const bool city =
        t.find(R"("step":"activated","index":6,"name":"OpenWorld")") != std::string::npos;
    const bool story =
        t.find(R"("step":"activated","index":5,"name":"GamePlay")") != std::string::npos;
    EXPECT_EQ(city, c.visits) << c.minutes;
    EXPECT_EQ(story, !c.visits) << c.minutes;
    ASSERT_EQ(s.launches.size(), 1u);
    if (c.visits) {
      ASSERT_EQ(s.launches[0].openWorld.size(), 1u);
      // A search result of 0 means the text starts this way: 0.25 minutes is 15 seconds, and what
      // follows the comma is left open.
      EXPECT_EQ(s.launches[0].openWorld[0].rfind("0 min 15 s, ", 0), 0u)
          << s.launches[0].openWorld[0];
      const std::string summary = s.Format();
      EXPECT_NE(summary.find("  open world         0 min 15 s, "), std::string::npos);
      // The banner while roaming, and the interstitial on the way out.
      EXPECT_NE(summary.find("Banner Admob GamePlay: 1 impressions"), std::string::npos) << summary;
      EXPECT_NE(summary.find("Interestitial Max GamePlay: 1 impressions"), std::string::npos)
          << summary;
    } else {
      EXPECT_TRUE(s.launches[0].openWorld.empty());
    }
  }
}

// A long visit keeps the player on the move across the city: it gets round corners and off
// the edges of walkable ground rather than standing at one.
TEST_F(AppTest, ALongVisitRoamsTheCity) {
  TempDir dir;
  // The store is a temporary here, so it is released at the end of this statement, before Play
  // opens the file.
  engine::PreferencesStore::Open(dir / "prefs.db")->SetInt("LevelsUnlocked", 10);
  WriteFile(dir / "world.json", R"({"player": {"openWorldMinutes": 6}})");
  app::PlayOptions o;
  o.prefs = dir / "prefs.db";
  o.world = dir / "world.json";
  o.trace = dir / "trace.jsonl";
  const app::PlaySummary s = app::Play(o, nullptr);
  ASSERT_EQ(s.launches.size(), 1u);
  ASSERT_EQ(s.launches[0].openWorld.size(), 1u);
  // The 20 m cells of the city the body passed through in the last four minutes of the visit.
  std::set<std::pair<int, int>> cells;
  // Negative until the open world is activated, so body positions from earlier scenes are passed
  // over.
  double entered = -1.0;
  for (const std::string& line : apptest::Lines(ReadFile(*o.trace))) {
    const auto r = nlohmann::json::parse(line);
    if (r["kind"] == "scene" && r["step"] == "activated" && r["name"] == "OpenWorld") {
      entered = r["t"].get<double>();
    }
    // Dropping the first 120 seconds of a 6-minute visit leaves the last four minutes, so ground
    // covered just after arrival does not count.
    if (entered < 0.0 || r["kind"] != "transform" || r["subject"] != "body" ||
        r["t"].get<double>() < entered + 120.0) {
      continue;
    }
    const auto& p = r["position"];
    // Rounds down rather than towards zero: x = -5 falls in cell -1 and x = 5 in cell 0, where a
    // plain cast would put both in cell 0.
    cells.insert({static_cast<int>(std::floor(p[0].get<double>() / 20.0)),
                  static_cast<int>(std::floor(p[2].get<double>() / 20.0))});
  }
  // The set holds a cell once however often it is crossed, so pacing back and forth in one street
  // does not raise the count.
  EXPECT_GE(cells.size(), 20u) << cells.size() << " cells; " << s.launches[0].openWorld[0];
}

}  // namespace
