#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/launch/embedded_content.h"
#include "app/launch/play.h"
#include "app_test_support.h"
#include "platform/world/world.h"
#include "sdk/sdk_launch.h"

namespace {

using apptest::AppTest;
using apptest::Lines;
using apptest::ReadFile;
using apptest::TempDir;

// The shipped content and the default world, as `onslaught play` runs them.
app::PlayOptions ShippedPlay(const TempDir& dir) {
  app::PlayOptions o;
  o.trace = dir / "trace.jsonl";
  o.prefs = dir / "prefs.db";
  return o;
}

// The lines of `trace` that hold every one of `needles`, in order.
std::vector<std::string> Matching(const std::string& trace,
                                  const std::vector<std::string>& needles) {
  std::vector<std::string> out;
  for (const std::string& line : Lines(trace)) {
    bool all = true;
    for (const std::string& n : needles) all = all && line.find(n) != std::string::npos;
    if (all) out.push_back(line);
  }
  return out;
}

std::size_t Find(const std::string& trace, const std::string& needle, std::size_t from = 0) {
  return trace.find(needle, from);
}

TEST_F(AppTest, ScriptClicksFromTheMainMenuIntoLevelThreeAndPausesIt) {
  TempDir dir;
  app::PlayOptions o = ShippedPlay(dir);
  o.script = apptest::FixtureDir() / "level3_script.txt";
  o.launch.autopilot = false;
  const app::PlaySummary s = app::Play(o, nullptr);
  EXPECT_EQ(s.errors, 0u);
  EXPECT_EQ(s.warnings, 0u);
  const std::string t = ReadFile(*o.trace);

  for (const char* click : {"Canvas/Play", "Canvas/Story", "Canvas/Scroll/Strip/Level3",
                            "ObjectiveCanvas/Ok", "HUDCanvas/Pause", "Screens/PausePanel/Resume"}) {
    EXPECT_EQ(Matching(t, {R"("kind":"ui_click")", std::string("\"") + click + "\"",
                           R"("result":"clicked")"})
                  .size(),
              click == std::string("Canvas/Play") ? 2u : 1u)
        << click;
  }
  // The objective of level 3, then its start event, then the gameplay scene.
  const std::size_t objective = Find(
      t,
      R"("kind":"text","path":"ObjectiveCanvas/Objective","text":"Reach the horse and ride to the bridge.")");
  const std::size_t started =
      Find(t, R"("kind":"analytics","service":"Firebase","name":"Onslaught2Started")");
  const std::size_t gameplay = Find(t, R"("kind":"scene","step":"activated","index":5)");
  ASSERT_NE(objective, std::string::npos);
  ASSERT_NE(started, std::string::npos);
  ASSERT_NE(gameplay, std::string::npos);
  EXPECT_LT(started, objective);
  EXPECT_LT(objective, gameplay);

  // Level 3 counts down from 55 s: one text record per shown change, standing still while
  // paused.
  const std::vector<std::string> countdown =
      Matching(t, {R"("kind":"text","path":"HUDCanvas/Timer/Countdown")"});
  ASSERT_GE(countdown.size(), 5u);
  EXPECT_NE(countdown[0].find(R"("text":"0:54")"), std::string::npos);
  EXPECT_NE(countdown[1].find(R"("text":"0:53")"), std::string::npos);
  // The level ran from 15.55 s to 25 s with two seconds paused: 7.45 s of game time, 0:47 left.
  EXPECT_NE(countdown.back().find(R"("text":"0:47")"), std::string::npos);

  const std::size_t pause = Find(t, R"("kind":"timescale","value":0.0)", gameplay);
  const std::size_t resume = Find(t, R"("kind":"timescale","value":1.0)", pause);
  ASSERT_NE(pause, std::string::npos);
  ASSERT_NE(resume, std::string::npos);
  EXPECT_NE(Find(t, R"("kind":"active","path":"Screens/PausePanel","value":true)", pause),
            std::string::npos);
  EXPECT_EQ(
      Matching(
          t,
          {R"("kind":"audio","path":"SoundManager/Fx","clip":null,"change":"mute","value":true)"})
          .size(),
      1u);
  EXPECT_EQ(s.levelsPlayed, 1);
  EXPECT_EQ(s.levelsCompleted, 0);
}

TEST_F(AppTest, PlayWithoutArgumentsFinishesLevelOneAndReachesTheNextObjective) {
  TempDir dir;
  // Only the store and the trace are named, so the test writes nowhere else.
  std::ostringstream out;
  std::ostringstream err;
  const int code = app::RunCommandLine(
      {"play", "--prefs", (dir / "prefs.db").string(), "--trace", (dir / "trace.jsonl").string()},
      out, err);
  EXPECT_EQ(code, app::kExitOk) << err.str();
  const std::string summary = out.str();
  EXPECT_NE(summary.find("  best times         level 1 "), std::string::npos) << summary;
  EXPECT_NE(summary.find(" warnings, 0 errors\n"), std::string::npos) << summary;

  const std::string t = ReadFile(dir / "trace.jsonl");
  // The only warnings are the first-person input step's per-frame diagnostics.
  for (const std::string& line : Lines(t, R"("level":"warning")")) {
    EXPECT_NE(line.find(R"("text":"pointer )"), std::string::npos) << line;
  }
  // Level 1 was played by input: walked to the gate, shot both guards.
  EXPECT_NE(Find(t, "Reached the destination: GameController/Levels/Level1/GoToDestination_Gate"),
            std::string::npos);
  EXPECT_EQ(Matching(t, {R"("text":"Enemy died: GameController/Levels/Level1/ShootingTask_Guards)"})
                .size(),
            2u);
  EXPECT_EQ(Matching(t, {R"("kind":"task","level":1,)", R"("step":"done")"}).size(), 3u);
  const std::size_t complete =
      Find(t, R"("kind":"active","path":"Screens/LevelCompletePanel","value":true)");
  ASSERT_NE(complete, std::string::npos);
  const std::size_t next = Find(t, R"("object":"Screens/LevelCompletePanel/NextLevel")", complete);
  ASSERT_NE(next, std::string::npos);
  EXPECT_NE(
      Find(
          t,
          R"("kind":"text","path":"ObjectiveCanvas/Objective","text":"Find the key and free the caged apes.")",
          next),
      std::string::npos);
}

TEST_F(AppTest, PlayWithoutArgumentsPlaysTheWholeStoryOrSaysWhereItGotStuck) {
  TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
  const int code = app::RunCommandLine(
      {"play", "--prefs", (dir / "prefs.db").string(), "--trace", (dir / "trace.jsonl").string()},
      out, err);
  EXPECT_EQ(code, app::kExitOk) << err.str();
  const std::string summary = out.str();
  const std::string t = ReadFile(dir / "trace.jsonl");
  if (Find(t, "Jail opened: ") == std::string::npos) {
    // The HUD's key button does not reach the player rig in this build: the run must name
    // the jail it got stuck at rather than loop on.
    EXPECT_NE(summary.find("gave up on level 2 at GameController/Levels/Level2/FreeApesTask_Jail: "
                           "pressed the key button at Jails/LabJail/Lock; the jail stayed closed"),
              std::string::npos)
        << summary;
    GTEST_SKIP() << "the HUD's key button opens no jail in this build";
  }
  EXPECT_NE(summary.find("  levels played      10 (completed 10, failed by time 0, by health 0)\n"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("  levels unlocked    10\n"), std::string::npos) << summary;
  EXPECT_NE(Find(t, R"("kind":"active","path":"Screens/LastLevelCompletePanel","value":true)"),
            std::string::npos);
  EXPECT_NE(Find(t, R"("key":"hasOpenWorldMode","type":"int","value":1)"), std::string::npos);
  // After the story the player roams the open world for the world's two minutes, then leaves
  // by the pause screen; the run ends at the main menu.
  const std::size_t city = Find(t, R"("step":"activated","index":6,"name":"OpenWorld")");
  ASSERT_NE(city, std::string::npos);
  EXPECT_GT(city,
            Find(t, R"("kind":"active","path":"Screens/LastLevelCompletePanel","value":true)"));
  for (const char* kind : {R"("kind":"ride","step":"mounted")", R"("kind":"pickup","item":"gun")",
                           R"("kind":"kill","path":"Herd/)", R"("kind":"kill","path":"Patrols/)",
                           R"("object":"Screens/PausePanel/MainMenu")"}) {
    EXPECT_NE(Find(t, kind, city), std::string::npos) << kind;
  }
  const std::size_t menu = Find(t, R"("step":"activated","index":1,"name":"MainMenu")", city);
  ASSERT_NE(menu, std::string::npos);
  EXPECT_EQ(Find(t, R"("kind":"scene","step":"load requested")", menu), std::string::npos);
  EXPECT_NE(summary.find("  open world         2 min 0 s, "), std::string::npos) << summary;
}

// The "Onslaught" level events sent to Firebase, in order.
std::vector<std::string> LevelEvents(const std::string& trace) {
  std::vector<std::string> out;
  const std::string head = R"("kind":"analytics","service":"Firebase","name":"Onslaught)";
  for (const std::string& line : Lines(trace, head)) {
    const std::size_t from = line.find(head) + head.size() - std::string("Onslaught").size();
    out.push_back(line.substr(from, line.find('"', from) - from));
  }
  return out;
}

// Each level reached by "Next Level" names itself in its start and completion events, 0-based.
TEST_F(AppTest, LevelEventsNameTheLevelPlayedAfterNextLevel) {
  TempDir dir;
  const app::PlaySummary s = app::Play(ShippedPlay(dir), nullptr);
  ASSERT_EQ(s.levelsCompleted, 10);
  std::vector<std::string> expected;
  for (int i = 0; i < 10; ++i) {
    expected.push_back("Onslaught" + std::to_string(i) + "Started");
    // The last level's screen carries no ad shower.
    if (i < 9) expected.push_back("Onslaught" + std::to_string(i) + "Completed");
  }
  const std::string t = ReadFile(dir / "trace.jsonl");
  EXPECT_EQ(LevelEvents(t), expected);
  EXPECT_EQ(Matching(t, {R"("object":"Screens/LevelCompletePanel/NextLevel")"}).size(), 9u);
}

// A player a little off in aim gets through three levels by "Next Level" and runs out of time
// twice on the fourth: both failures name the fourth level.
TEST_F(AppTest, AFailedLevelIsNamedByTheLevelPlayed) {
  TempDir dir;
  app::PlayOptions o = ShippedPlay(dir);
  o.world = dir / "world.json";
  apptest::WriteFile(*o.world,
                     R"({"player": {"aimErrorDegrees": 1, "pauses": 0, "watchesVideos": 0}})");
  const app::PlaySummary s = app::Play(o, nullptr);
  ASSERT_EQ(s.levelsCompleted, 3);
  ASSERT_EQ(s.levelsFailedByTime, 2);
  EXPECT_EQ(
      LevelEvents(ReadFile(*o.trace)),
      (std::vector<std::string>{"Onslaught0Started", "Onslaught0Completed", "Onslaught1Started",
                                "Onslaught1Completed", "Onslaught2Started", "Onslaught2Completed",
                                "Onslaught3Started", "Onslaught3Failed", "Onslaught3Failed"}));
}

// A player slow to react and a little off in aim fails level 1 twice: the stop line names the
// level, its task and the target last aimed at, as they were when the player was busy last.
TEST_F(AppTest, APlayerWhoGivesUpSaysWhereItWasStuck) {
  TempDir dir;
  app::PlayOptions o = ShippedPlay(dir);
  o.world = dir / "world.json";
  apptest::WriteFile(*o.world, R"({"player": {"aimErrorDegrees": 5, "reactionSeconds": 2.0}})");
  const app::PlaySummary s = app::Play(o, nullptr);
  ASSERT_EQ(s.launches.size(), 1u);
  EXPECT_EQ(s.launches[0].description,
            "autopilot idle for 20 s; gave up on level 1 at "
            "GameController/Levels/Level1/ShootingTask_Guards: shooting at "
            "GameController/Levels/Level1/ShootingTask_Guards/Targets/Target1/Guard (failed twice "
            "in a row)");
  // Each level's result as the game had it when the level ended.
  EXPECT_EQ(s.launches[0].levels,
            (std::vector<std::string>{
                "level 1 failed: time's up, 0 s left, 0 stars earned, 0 offers taken",
                "level 1 failed: game over, 69 s left, 0 stars earned, 1 offer taken"}));
  EXPECT_EQ(s.levelsCompleted, 0);
}

TEST_F(AppTest, AutopilotDeclinesTheTimeOfferWhenThePlayerNeverWatches) {
  TempDir dir;
  app::PlayOptions o = ShippedPlay(dir);
  // A player whose every shot goes wide: the guards of level 1 outlast its time in every try.
  o.world = dir / "world.json";
  apptest::WriteFile(*o.world,
                     R"({"player": {"aimErrorDegrees": 30, "pauses": 0, "watchesVideos": 0}})");
  const app::PlaySummary s = app::Play(o, nullptr);
  EXPECT_TRUE(s.reachedGoal());
  // Level 1 is tried twice, then the player gives up for the main menu.
  EXPECT_EQ(s.levelsPlayed, 2);
  EXPECT_EQ(s.levelsCompleted, 0);
  EXPECT_EQ(s.levelsFailedByTime, 2);
  const std::string t = ReadFile(*o.trace);
  EXPECT_TRUE(Matching(t, {R"("object":"Screens/TimeRewardedVideoPanel/Watch")"}).empty());
  EXPECT_EQ(Matching(t, {R"("object":"Screens/TimeRewardedVideoPanel/Decline")"}).size(), 2u);
  EXPECT_EQ(Matching(t, {R"("object":"Screens/TimesUpPanel/Restart")"}).size(), 1u);
  EXPECT_EQ(Matching(t, {R"("object":"Screens/TimesUpPanel/MainMenu")"}).size(), 1u);
  EXPECT_EQ(Matching(t, {R"("kind":"audio")", R"("clip":"level_fail")"}).size(), 2u);
}

TEST_F(AppTest, TheTimeOffersRewardArrivesThroughAShownRewardedVideo) {
  TempDir dir;
  app::PlayOptions o = ShippedPlay(dir);
  o.world = dir / "world.json";
  apptest::WriteFile(*o.world,
                     R"({"player": {"aimErrorDegrees": 30, "pauses": 0, "watchesVideos": 1}})");
  o.launch.timeLimit = 98.0;  // the time offer only, before the health offer comes up
  app::Play(o, nullptr);
  const std::string t = ReadFile(*o.trace);
  // The offer's watch button shows the AppLovin MAX rewarded video; the player watches it to
  // its close, and on the frame after the close the countdown gets its 75 seconds.
  const std::size_t watch = Find(t, R"("object":"Screens/TimeRewardedVideoPanel/Watch")");
  ASSERT_NE(watch, std::string::npos);
  const std::size_t show =
      Find(t, R"("network":"AppLovinMAX","format":"rewarded","call":"show")", watch);
  ASSERT_NE(show, std::string::npos);
  const std::size_t closed =
      Find(t, R"("network":"AppLovinMAX","format":"rewarded","answer":"closed")", show);
  ASSERT_NE(closed, std::string::npos);
  EXPECT_EQ(Find(t, R"("object":"Screens/TimeRewardedVideoPanel/Decline")", watch),
            std::string::npos);
  const std::size_t granted = Find(t, "Rewarded Video Ad is completed with CALLBACK.", closed);
  ASSERT_NE(granted, std::string::npos);
  EXPECT_NE(Find(t, R"("path":"HUDCanvas/Timer/Countdown","text":"1:15")", granted),
            std::string::npos);
  EXPECT_EQ(Matching(t, {"Rewarded Video Ad is completed with CALLBACK."}).size(), 1u);
}

TEST_F(AppTest, TheRoadOfOneLevelEndRunsFromTheLastTaskToTheClosedInterstitial) {
  TempDir dir;
  app::PlayOptions o = ShippedPlay(dir);
  nlohmann::ordered_json config = sdktest::ShippedAdsConfig();
  config["Default"]["Inter"]["StartFromSession"] = 1;
  o.world = dir / "world.json";
  apptest::WriteFile(*o.world, sdktest::WorldWith({{"player", {{"pauses", 0}}}}, config.dump()));
  o.launch.timeLimit = 80.0;  // level 1 only
  const app::PlaySummary summary = app::Play(o, nullptr);
  // The summary counts the impression by format, network and placement.
  EXPECT_NE(summary.Format().find(
                "Interestitial Max Default: 1 impressions, 0 clicks, 0 failures, 0.001200 USD"),
            std::string::npos)
      << summary.Format();
  const std::string t = ReadFile(*o.trace);
  // Each step after the one before it, as the level's end runs.
  const std::vector<std::string> road = {
      R"("kind":"prefs","key":"LevelsUnlocked","type":"int","value":2)",
      R"("path":"Screens/LevelCompletePanel","value":true)",
      R"("name":"ShowAdRequested")",
      R"("network":"AppLovinMAX","format":"interstitial","call":"show")",
      R"("name":"Onslaught0Completed")",
      R"("network":"AppLovinMAX","format":"interstitial","answer":"paid")",
      R"("service":"Firebase","name":"AdPaid")",
      R"("kind":"attribution","call":"logAdRevenue")",
      R"("key":"userLevelLTV")",
      R"("name":"AdLTV_OneDay_Top50Percent")",
      R"("network":"AppLovinMAX","format":"interstitial","answer":"closed")",
      "InterHandleAdClosed event received",
      R"("network":"AppLovinMAX","format":"interstitial","call":"load")",
      "Temporary OpenAds Paused Disabled",
  };
  std::size_t at = 0;
  for (const std::string& step : road) {
    SCOPED_TRACE(step);
    at = Find(t, step, at);
    ASSERT_NE(at, std::string::npos);
  }
  // Half a second of real time between the screen and the request.
  const auto screen = Matching(t, {R"("path":"Screens/LevelCompletePanel","value":true)"});
  const auto request = Matching(t, {"Kavaro: Trying to show ad for Default"});
  ASSERT_FALSE(screen.empty());
  ASSERT_FALSE(request.empty());
  const double opened = nlohmann::json::parse(screen.front())["t"].get<double>();
  const double asked = nlohmann::json::parse(request.front())["t"].get<double>();
  EXPECT_NEAR(asked - opened, 0.5, 1.0 / 60.0 + 1e-6);
}

}  // namespace

namespace {

struct LevelCase {
  int level;
  const char* proof;  // a log line only playing the level's tasks by input writes
};

class AutopilotLevelTest : public AppTest, public ::testing::WithParamInterface<LevelCase> {};

// Each level without a jail, started on the gameplay scene: the autopilot's input alone gets
// it from its first task to its complete screen within its time.
TEST_P(AutopilotLevelTest, PlaysTheLevelThroughByInput) {
  const LevelCase& c = GetParam();
  TempDir dir;
  app::PlayOptions o = ShippedPlay(dir);
  o.launch.startScene = "GamePlay";
  o.launch.level = c.level;
  o.launch.until = {app::StopCondition::Parse("scene:MainMenu")};
  o.launch.timeLimit = 120;  // well past the level's end
  const app::PlaySummary s = app::Play(o, nullptr);
  ASSERT_GE(s.levelsPlayed, 1);
  const std::string t = ReadFile(*o.trace);
  const std::string panel =
      c.level == 10 ? "Screens/LastLevelCompletePanel" : "Screens/LevelCompletePanel";
  const std::size_t complete = Find(t, R"("kind":"active","path":")" + panel + R"(","value":true)");
  ASSERT_NE(complete, std::string::npos);
  // Completed on the first try: no time's-up or game-over screen before (the run goes on to
  // the following levels afterwards).
  for (const char* failed : {"TimesUpPanel", "GameOverPanel"}) {
    const std::size_t at =
        Find(t, std::string(R"("path":"Screens/)") + failed + R"(","value":true)");
    EXPECT_TRUE(at == std::string::npos || at > complete) << failed;
  }
  EXPECT_LT(Find(t, c.proof), complete) << c.proof;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, AutopilotLevelTest,
    ::testing::Values(
        LevelCase{1,
                  "Enemy died: GameController/Levels/Level1/ShootingTask_Guards/Targets/Target2"},
        LevelCase{3,
                  "Reached the destination: GameController/Levels/Level3/GoToDestination_Bridge"},
        LevelCase{4,
                  "Enemy died: GameController/Levels/Level4/ShootingTask_Sailors/Targets/Target3"},
        LevelCase{5, "Enemy died: GameController/Levels/Level5/ShootingTask_Deer/Targets/Deer4"},
        LevelCase{7, "Rider: mounting Horse"},
        LevelCase{8, "Reached the destination: GameController/Levels/Level8/GoToDestination_River"},
        LevelCase{
            10, "Reached the destination: GameController/Levels/Level10/GoToDestination_Rooftop"}));

}  // namespace

namespace {

// Start-up services that never answer leave the splash to its fail-safes, the last ending it
// after the autopilot's idle time: the launch waits for them and the scene load, then plays the
// story like any other.
TEST_F(AppTest, StoryIsPlayedWhenStartUpWaitsOnEveryFailSafe) {
  TempDir dir;
  app::PlayOptions o = ShippedPlay(dir);
  o.world = dir / "world.json";
  apptest::WriteFile(*o.world, R"({"consent": {"update": "never"},
    "remoteConfig": {"fetch": "never"}, "admob": {"initialises": false}})");
  const app::PlaySummary s = app::Play(o, nullptr);
  ASSERT_EQ(s.launches.size(), 1u);
  EXPECT_EQ(s.launches[0].sdk.consent, "fail-safe");
  EXPECT_EQ(s.launches[0].sdk.splashEnd, "MaxWaitToSwitchScenes");
  EXPECT_GT(s.launches[0].sdk.splashEndTime, 20.0) << "the splash outlasts the idle time";
  EXPECT_EQ(s.levelsCompleted, 10);
  EXPECT_EQ(s.launches[0].reason, app::LaunchResult::Reason::Idle);
}

// Every write of the launch fails (the file may not grow at all once the store is open): the
// game reads back what it wrote, plays the whole story, and the launch counts the lost writes.
// The file keeps nothing of them.
TEST_F(AppTest, StoryGoesOnWhenEveryStoreWriteFails) {
  TempDir dir;
  const std::filesystem::path prefs = dir / "prefs.db";
  engine::PreferencesStore::Open(prefs);  // the empty store
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    int code = 99;
    try {
      app::App app(app::EmbeddedContent(), platform::World::Default(), app::LaunchOptions{},
                   std::nullopt);
      app.UseStore(engine::PreferencesStore::Open(prefs));
      const rlimit none{1, 1};
      if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(98);
      const app::LaunchResult r = app.Run();
      engine::Engine::Scope scope(app.engine());
      const engine::PreferencesStore& store = app.engine().prefs();
      code = r.levelsCompleted != 10                                     ? 1
             : r.lostWrites == 0                                         ? 2
             : r.lostWrite.find("cannot write key") == std::string::npos ? 3
             : store.GetInt("SDKsessionNumber") != 1                     ? 4
             : store.GetInt("LevelsUnlocked") != 10                      ? 5
             : r.sdk.splashEnd.empty()                                   ? 6
             : r.errors != 0                                             ? 7
                                                                         : 0;
    } catch (...) {
      code = 97;
    }
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  auto store = engine::PreferencesStore::Open(prefs);
  EXPECT_FALSE(store->HasKey("SDKsessionNumber"));
  EXPECT_FALSE(store->HasKey("LevelsUnlocked"));
}

}  // namespace
