/*
 * Plays whole launches of a small fixture game and checks what they leave behind: the trace, the
 * preferences store, the printed progress and the summary. Tests that go through app::Play start
 * from FixturePlay, change a few options, run, and compare the files in a temporary folder with
 * exact expected text. Tests that build an app::App run a single launch and then look at its
 * result or its engine. Two tables drive the parameterised tests, one of inputs that must be
 * refused with nothing written, the other of stop conditions with the frame count each ends at.
 * The expected times rest on 60 simulated frames a second, so frame 33 is at 0.55 s.
 */
#include "app/launch/app.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "app/launch/input_error.h"
#include "app/launch/launch_totals.h"
#include "app/launch/play.h"
#include "app/launch/prefs_trace.h"
#include "app/script/script_error.h"
#include "app_test_support.h"
#include "engine/prefs/preferences_store.h"
#include "game/scene/scene_controller.h"
#include "platform/core/data_error.h"

namespace {

namespace fs = std::filesystem;
using apptest::AppTest;
using apptest::Lines;
using apptest::ReadFile;
using apptest::TempDir;
using apptest::WriteFile;
using Reason = app::LaunchResult::Reason;

// Reads the fixture's content, world and script in place and puts both outputs, the trace and the
// store, in the given folder. A test that needs different input must point the option at a file in
// its own folder, since the fixture is shared. The seed is fixed at 7, and launch n of a run gets
// 7 + n - 1.
app::PlayOptions FixturePlay(const TempDir& dir) {
  app::PlayOptions o;
  o.content = apptest::FixtureContentDir();
  o.world = apptest::FixtureDir() / "world.json";
  o.script = apptest::FixtureDir() / "script.txt";
  o.trace = dir / "trace.jsonl";
  o.prefs = dir / "prefs.db";
  o.launch.seed = 7;
  return o;
}

TEST_F(AppTest, SameInputsGiveByteIdenticalTraces) {
  TempDir a;
  const fs::path second = a / "second";
  fs::create_directories(second);
  app::PlayOptions one = FixturePlay(a);
  one.launches = 2;
  // Only the two output paths differ between the runs, so a difference between the traces would
  // come from the run itself.
  app::PlayOptions two = one;
  two.trace = second / "trace.jsonl";
  two.prefs = second / "prefs.db";
  app::Play(one, nullptr);
  app::Play(two, nullptr);
  // Kept in memory because the second TempDir below resolves to the same folder, named after the
  // test and the process, and empties it.
  const std::string trace = ReadFile(*one.trace);
  EXPECT_EQ(trace, ReadFile(*two.trace));
  // The trace shows every kind this run produces.
  for (const char* kind :
       {R"("kind":"launch","index":1,"seed":7)", R"("kind":"launch","index":2,"seed":8)",
        R"("kind":"scene")", R"("kind":"log")", R"("kind":"prefs")", R"("kind":"connectivity")",
        R"("kind":"ui_click")", R"("kind":"active")", R"("kind":"quit")"}) {
    EXPECT_FALSE(Lines(trace, kind).empty()) << kind;
  }
  // A different seed is a different trace.
  TempDir b;
  app::PlayOptions three = FixturePlay(b);
  three.launches = 2;
  // The launches now use seeds 8 and 9, so at least their launch records differ from the 7 and 8
  // of the first run.
  three.launch.seed = 8;
  app::Play(three, nullptr);
  EXPECT_NE(ReadFile(*three.trace), trace);
}

TEST_F(AppTest, TraceRecordsFollowTheWorldAndTheStore) {
  TempDir dir;
  app::PlayOptions o = FixturePlay(dir);
  // Without the script, what is left in the trace comes from the world's events, the autopilot and
  // the content itself.
  o.script.reset();
  app::Play(o, nullptr);
  const std::string t = ReadFile(*o.trace);
  // With no needle given, Lines returns the whole trace, so this pins the launch record as the
  // very first line.
  EXPECT_EQ(Lines(t).front(), R"({"t":0.0,"frame":0,"kind":"launch","index":1,"seed":7})");
  EXPECT_EQ(
      Lines(t, R"("kind":"connectivity")"),
      (std::vector<std::string>{
          R"({"t":1.0,"frame":60,"kind":"connectivity","reachability":"none","source":"world"})",
          R"({"t":2.0,"frame":120,"kind":"connectivity","reachability":"carrier","source":"world"})"}));
  // The probe in each scene counts itself when it starts, in frames 0 and 33, and the unlock
  // follows in frame 47: 47 / 60 is 0.783333 at six decimals.
  EXPECT_EQ(
      Lines(t, R"("kind":"prefs")"),
      (std::vector<std::string>{
          R"({"t":0.0,"frame":0,"kind":"prefs","key":"Launches","type":"int","value":1})",
          R"({"t":0.55,"frame":33,"kind":"prefs","key":"Launches","type":"int","value":2})",
          R"({"t":0.783333,"frame":47,"kind":"prefs","key":"LevelsUnlocked","type":"int","value":2})"}));
}

// A change becomes one JSON object: an int, float or string carries its key, type and value, a
// delete only its key, and a delete of everything no key at all.
TEST(PrefsRecord, DescribesEveryKindOfChange) {
  using engine::PrefsChange;
  using K = PrefsChange::Kind;
  EXPECT_EQ(app::PrefsRecord({"a", K::Int, 3}).dump(), R"({"key":"a","type":"int","value":3})");
  // Widened to a double, 0.1f would print as 0.10000000149011612; the record must hold the short
  // form 0.1.
  EXPECT_EQ(app::PrefsRecord({"v", K::Float, 0.1f}).dump(),
            R"({"key":"v","type":"float","value":0.1})");
  EXPECT_EQ(app::PrefsRecord({"s", K::String, std::string("x")}).dump(),
            R"({"key":"s","type":"string","value":"x"})");
  EXPECT_EQ(app::PrefsRecord({"a", K::Delete, std::monostate{}}).dump(),
            R"({"key":"a","deleted":true})");
  EXPECT_EQ(app::PrefsRecord({"", K::DeleteAll, std::monostate{}}).dump(),
            R"({"all":true,"deleted":true})");
}

// A run that must stop on bad input before touching the store or the trace.
struct BadInput {
  const char* name;
  // Makes one thing wrong in otherwise good options, and may write files into the folder. It is
  // called outside the try block, so the expected error has to come from Play.
  std::function<void(app::PlayOptions&, const TempDir&)> spoil;
  const char* message;  // the start of the error text, after the temp folder
  // GoogleTest prints this name for a failing case instead of the raw bytes of the struct.
  friend void PrintTo(const BadInput& b, std::ostream* os) { *os << b.name; }
};

// A private copy of the content that a case can change; the fixture itself is read by the other
// tests.
fs::path CopyContent(const TempDir& dir) {
  const fs::path to = dir / "content";
  fs::copy(apptest::FixtureContentDir(), to, fs::copy_options::recursive);
  return to;
}

class BadInputTest : public AppTest, public ::testing::WithParamInterface<BadInput> {};

// Each case runs twice, without and with an earlier store, because a refusal must neither create a
// store nor alter one.
TEST_P(BadInputTest, StopsWithTheFileAndPlaceAndWritesNothing) {
  for (const bool storeExists : {false, true}) {
    SCOPED_TRACE(storeExists ? "existing store" : "no store");
    TempDir dir;
    app::PlayOptions o = FixturePlay(dir);
    if (storeExists) {
      // The store goes out of scope with this block, before its file is read for the snapshot and
      // before Play runs.
      auto store = engine::PreferencesStore::Open(*o.prefs);
      store->SetInt("LevelsUnlocked", 4);
      store->SetString("FirstSessionDate", "2027-01-01");
    }
    // Runs after the store is made and before the snapshot, so a case can replace the store, and
    // the files it writes at the option paths are checked too.
    GetParam().spoil(o, dir);
    // What is there now must be there, unchanged, after the refusal.
    std::map<fs::path, std::optional<std::string>> files;
    // An absent file is recorded as nullopt, which keeps it apart from an empty one, since
    // ReadFile gives an empty string for both. Options that name the same path share one entry.
    for (const auto& f : {o.prefs, o.trace, o.world, o.script}) {
      if (f) files[*f] = fs::exists(*f) ? std::optional(ReadFile(*f)) : std::nullopt;
    }
    try {
      app::Play(o, nullptr);
      // FAIL returns from the test, so a run that was accepted ends here and the file checks below
      // are not reached.
      FAIL() << "no error";
    } catch (const std::exception& e) {
      std::string what = e.what();
      const std::string root = dir.path().string() + "/";
      // The temporary folder's path depends on the process, so it is cut out wherever it occurs
      // and the messages read as relative paths, such as content/build.json.
      for (auto at = what.find(root); at != std::string::npos; at = what.find(root)) {
        what.erase(at, root.size());
      }
      // The whole remaining text must match, not just its beginning.
      EXPECT_EQ(what, GetParam().message);
    }
    // A file that was absent must still be absent, which catches a trace or store created on the
    // way to the error.
    for (const auto& [file, text] : files) {
      EXPECT_EQ(fs::exists(file), text.has_value()) << file;
      if (text) {
        EXPECT_EQ(ReadFile(file), *text) << file;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadInputTest,
    ::testing::Values(
        BadInput{"scene",
                 [](app::PlayOptions& o, const TempDir& d) {
                   o.content = CopyContent(d);
                   // The probe's revealAfter is a float, so a text must be refused, and the error
                   // gives the path down through object 0 and component 0.
                   WriteFile(*o.content / "scenes/game.json",
                             R"({"name": "Game", "objects": [{"name": "A", "components": [
                                 {"type": "LaunchProbe", "revealAfter": "soon"}]}]})");
                 },
                 "content/scenes/game.json: objects[0].components[0].revealAfter: expected a "
                 "number"},
        BadInput{"build list",
                 [](app::PlayOptions& o, const TempDir& d) {
                   o.content = CopyContent(d);
                   // The copied content has the menu scene but no shop scene, so the error has to
                   // point at index 1.
                   WriteFile(*o.content / "build.json", R"({"scenes": ["menu", "shop"]})");
                 },
                 "content/build.json: scenes[1]: no file scenes/shop.json"},
        BadInput{"autopilot plan",
                 [](app::PlayOptions& o, const TempDir& d) {
                   o.content = CopyContent(d);
                   WriteFile(*o.content / "autopilot.json",
                             R"({"scenes": {"Menu": [{"click": 3}]}})");
                 },
                 "content/autopilot.json: scenes.Menu[0].click: expected a text"},
        BadInput{"world",
                 [](app::PlayOptions& o, const TempDir& d) {
                   o.world = d / "world.json";
                   WriteFile(*o.world,
                             R"({"connectivity": [{"at": "later", "reachability": "none"}]})");
                 },
                 "world.json: connectivity[0].at: expected a number"},
        BadInput{"script",
                 [](app::PlayOptions& o, const TempDir& d) {
                   o.script = d / "script.txt";
                   WriteFile(*o.script, "at 1 quit\nat 2 call Probe LaunchProbe.Add many\n");
                 },
                 "script.txt:2:33: expected an integer, got \"many\""},
        BadInput{"start scene",
                 [](app::PlayOptions& o, const TempDir&) { o.launch.startScene = "Shop"; },
                 "--scene: no scene named \"Shop\" (scenes: 0 Menu, 1 Game)"},
        BadInput{"stop condition",
                 [](app::PlayOptions& o, const TempDir&) {
                   // Parse is given the text alone and accepts the name; whether the scene exists
                   // can be told only once the content is known.
                   o.launch.until = {app::StopCondition::Parse("scene:Shop")};
                 },
                 "--until \"scene:Shop\": no scene named \"Shop\" (scenes: 0 Menu, 1 Game)"},
        BadInput{"trace is the store",
                 [](app::PlayOptions& o, const TempDir&) { o.trace = o.prefs; },
                 "--trace: prefs.db is the preferences store (--prefs); refusing to overwrite it"},
        BadInput{"trace is the store by another spelling",
                 [](app::PlayOptions& o, const TempDir& d) {
                   // The folder has to exist for the system to resolve "sub/.." in the path. In
                   // the pass without a store the target does not exist yet, and the clash must be
                   // found all the same.
                   fs::create_directories(d / "sub");
                   o.trace = d / "sub/../prefs.db";
                 },
                 "--trace: sub/../prefs.db is the preferences store (--prefs); refusing to "
                 "overwrite it"},
        BadInput{"trace is the store's journal",
                 [](app::PlayOptions& o, const TempDir& d) { o.trace = d / "prefs.db-journal"; },
                 "--trace: prefs.db-journal is the preferences store's journal; refusing to "
                 "overwrite it"},
        BadInput{"trace is the world through a link",
                 [](app::PlayOptions& o, const TempDir& d) {
                   o.world = d / "world.json";
                   // The world is copied first, so the link leads to a file of this test and not
                   // to the shared fixture.
                   fs::copy_file(apptest::FixtureDir() / "world.json", *o.world);
                   // The link's own path differs from the world's, so comparing the paths as
                   // written would not show that both open the same file.
                   fs::create_symlink(*o.world, d / "link.jsonl");
                   o.trace = d / "link.jsonl";
                 },
                 "--trace: link.jsonl is the world (--world); refusing to overwrite it"},
        BadInput{"trace is the script",
                 [](app::PlayOptions& o, const TempDir& d) {
                   o.script = d / "script.txt";
                   WriteFile(*o.script, "at 1 quit\n");
                   o.trace = o.script;
                 },
                 "--trace: script.txt is the script (--script); refusing to overwrite it"},
        BadInput{"trace is a content file",
                 [](app::PlayOptions& o, const TempDir& d) {
                   o.content = CopyContent(d);
                   // Content files are not in the snapshot as such, but this one is, because it is
                   // the trace path.
                   o.trace = *o.content / "build.json";
                 },
                 "--trace: content/build.json is a content file (--content); refusing to "
                 "overwrite it"},
        BadInput{"store is an empty script",
                 [](app::PlayOptions& o, const TempDir& d) {
                   o.script = d / "empty.txt";
                   // SQLite takes a file of zero length for a new, empty database, so opening it
                   // as the store would not fail by itself; the clash between the two options has
                   // to be noticed instead.
                   WriteFile(*o.script, "");
                   o.prefs = o.script;
                 },
                 "--prefs: empty.txt is the script (--script); refusing to overwrite it"},
        BadInput{"launch seeds past the largest",
                 [](app::PlayOptions& o, const TempDir&) {
                   // Three launches need the seeds s, s + 1 and s + 2. Starting from 2^64 - 2, the
                   // third would be 2^64, one past the largest value, so the highest start allowed
                   // is 2^64 - 3.
                   o.launch.seed = std::numeric_limits<uint64_t>::max() - 1;
                   o.launches = 3;
                 },
                 "--seed: with 3 launches the last launch's seed would pass "
                 "18446744073709551615; give at most 18446744073709551613"},
        BadInput{"store with a trigger, trace kept",
                 [](app::PlayOptions& o, const TempDir& d) {
                   // The earlier trace must survive as well, so the store has to be refused before
                   // the trace file is emptied for the new run.
                   WriteFile(*o.trace, "an earlier run's trace\n");
                   // In the pass with an existing store the prefs table would already be there and
                   // CREATE TABLE would fail, so that file goes first; in the other pass there is
                   // nothing to remove.
                   fs::remove(*o.prefs);
                   sqlite3* db = nullptr;
                   ASSERT_EQ(sqlite3_open(o.prefs->c_str(), &db), SQLITE_OK);
                   // The trigger empties the table after each insert, so values written to such a
                   // store would not stay in it.
                   ASSERT_EQ(sqlite3_exec(db,
                                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type "
                                          "INTEGER NOT NULL, value);"
                                          "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN "
                                          "DELETE FROM prefs; END;",
                                          nullptr, nullptr, nullptr),
                             SQLITE_OK);
                   // Closed before the snapshot reads the file.
                   sqlite3_close(db);
                   (void)d;
                 },
                 "preferences file 'prefs.db': holds schema objects that are not ours (trigger "
                 "'wipe'); refusing to use it"},
        BadInput{"content folder without a build list",
                 [](app::PlayOptions& o, const TempDir& d) {
                   o.content = d / "share";
                   // Writing the readme also creates its parent folders, which gives a content
                   // folder that exists and holds a file but has no build.json.
                   WriteFile(*o.content / "doc/readme.txt", "not content");
                 },
                 "share/build.json: missing: not a content folder"}));

TEST_F(AppTest, ACorruptStoreIsReportedAndKept) {
  TempDir dir;
  app::PlayOptions o = FixturePlay(dir);
  // This is no SQLite file, so opening it as the store throws, and the text must be kept byte for
  // byte rather than replaced by a fresh database.
  WriteFile(*o.prefs, "not a database, but someone's data");
  EXPECT_THROW(app::Play(o, nullptr), engine::PreferencesError);
  EXPECT_EQ(ReadFile(*o.prefs), "not a database, but someone's data");
}

// A set of stop conditions, a safety limit in seconds, and the result a launch under them must
// report.
struct UntilCase {
  std::vector<std::string> until;
  double limit;
  Reason reason;
  // False when the launch ended for a reason other than a condition it was given, as with time:5
  // when the app quits at 2.58 s. With no conditions at all, both a quit and the safety limit
  // count as reached.
  bool goal;
  // The number of frames run, while frames themselves are numbered from 0: a quit in frame 154
  // gives 155. A limit of 0.25 s gives 0.25 * 60 = 15, and the start scene is active before the
  // first frame, which gives 0.
  int64_t frames;
  const char* description;
  friend void PrintTo(const UntilCase& c, std::ostream* os) {
    for (const auto& u : c.until) *os << u << ' ';
  }
};

class UntilTest : public AppTest, public ::testing::WithParamInterface<UntilCase> {};

TEST_P(UntilTest, StopsWhenAConditionHolds) {
  app::LaunchOptions o;
  // The conditions are alternatives: with quit and time:0.5 both given, the time holds first and
  // ends the launch after 30 frames.
  for (const std::string& u : GetParam().until) o.until.push_back(app::StopCondition::Parse(u));
  o.timeLimit = GetParam().limit;
  app::App a(FixtureContent(), platform::World::Default(), o, std::nullopt);
  const app::LaunchResult r = a.Run();
  EXPECT_EQ(r.reason, GetParam().reason);
  EXPECT_EQ(r.reachedGoal, GetParam().goal);
  EXPECT_EQ(r.frames, GetParam().frames);
  EXPECT_EQ(r.description, GetParam().description);
}

// The autopilot presses Play at frame 30; the game scene activates in frame 32; the panel's
// exit quits in frame 154.
INSTANTIATE_TEST_SUITE_P(
    Table, UntilTest,
    ::testing::Values(
        UntilCase{{"scene:Game"}, 1800, Reason::Scene, true, 33, "scene Game activated"},
        UntilCase{{"scene:Menu"}, 1800, Reason::Scene, true, 0, "scene Menu activated"},
        UntilCase{{"time:1"}, 1800, Reason::Time, true, 60, "time 1 s reached"},
        UntilCase{{"quit"}, 1800, Reason::Quit, true, 155, "the app quit"},
        UntilCase{{"quit", "time:0.5"}, 1800, Reason::Time, true, 30, "time 0.5 s reached"},
        UntilCase{{"time:5"}, 1800, Reason::Quit, false, 155, "the app quit"},
        UntilCase{
            {"scene:Game"}, 0.25, Reason::TimeLimit, false, 15, "safety limit of 0.25 s reached"},
        UntilCase{{}, 0.25, Reason::TimeLimit, true, 15, "safety limit of 0.25 s reached"},
        UntilCase{{}, 1800, Reason::Quit, true, 155, "the app quit"}));

TEST_F(AppTest, LaunchesInARowShareOneStore) {
  TempDir dir;
  app::PlayOptions o = FixturePlay(dir);
  o.script.reset();
  o.launches = 3;
  const app::PlaySummary s = app::Play(o, nullptr);
  ASSERT_EQ(s.launches.size(), 3u);
  EXPECT_EQ(s.frames, 3 * 155);
  // The level is stored as a value and not added up, so three launches leave the same 2 that one
  // launch leaves.
  EXPECT_EQ(s.levelsUnlocked, 2);
  EXPECT_TRUE(s.reachedGoal());
  // Each launch counts itself twice (both scenes' probes), reading what the one before wrote.
  auto store = engine::PreferencesStore::Open(*o.prefs);
  EXPECT_EQ(store->GetInt("Launches"), 6);
  const std::string t = ReadFile(*o.trace);
  EXPECT_EQ(
      Lines(t, R"("kind":"launch")"),
      (std::vector<std::string>{R"({"t":0.0,"frame":0,"kind":"launch","index":1,"seed":7})",
                                R"({"t":0.0,"frame":0,"kind":"launch","index":2,"seed":8})",
                                R"({"t":0.0,"frame":0,"kind":"launch","index":3,"seed":9})"}));
  // The launches write 1 and 2, then 3 and 4, then 5 and 6, so 5 appears once, from the third
  // launch's first probe. The closing brace in the needle marks the end of the number.
  EXPECT_EQ(Lines(t, R"("key":"Launches","type":"int","value":5})").size(), 1u);
  // Time and frame start from zero in each launch, so all three stop at 155 / 60 = 2.583333 s.
  EXPECT_EQ(
      Lines(t, R"("kind":"stopped")"),
      (std::vector<std::string>{
          R"({"t":2.583333,"frame":155,"kind":"stopped","index":1,"why":"the app quit","goal":true,"levelsPlayed":0,"levelsCompleted":0,"lostWrites":0})",
          R"({"t":2.583333,"frame":155,"kind":"stopped","index":2,"why":"the app quit","goal":true,"levelsPlayed":0,"levelsCompleted":0,"lostWrites":0})",
          R"({"t":2.583333,"frame":155,"kind":"stopped","index":3,"why":"the app quit","goal":true,"levelsPlayed":0,"levelsCompleted":0,"lostWrites":0})"}));
}

// More launches than the summary keeps: it holds the first and the last ones and the sums of
// all, and the trace has every launch's stop.
TEST_F(AppTest, ManyLaunchesKeepTheirTotalsAndEveryStopIsTraced) {
  TempDir dir;
  app::PlayOptions o = FixturePlay(dir);
  o.script.reset();
  o.launches = 45;
  const app::PlaySummary s = app::Play(o, nullptr);
  EXPECT_EQ(s.launchCount, 45u);
  // Of the 45 launches the summary keeps 1 to 20 and 26 to 45. The five in between are left out,
  // so position 20 holds index 26.
  ASSERT_EQ(s.launches.size(), 2 * app::LaunchTotals::kShown);
  EXPECT_EQ(s.launches[19].index, 20);
  EXPECT_EQ(s.launches[20].index, 26);
  EXPECT_EQ(s.launches.back().index, 45);
  // One entry for each launch kept, not for each launch run.
  EXPECT_EQ(s.awayNotifications.size(), s.launches.size());
  // The sum still covers the launches left out: 45 * 155 = 6975.
  EXPECT_EQ(s.frames, 45 * 155);
  EXPECT_EQ(Lines(ReadFile(*o.trace), R"("kind":"stopped")").size(), 45u);
}

TEST_F(AppTest, ProgressAndSummaryAreReadable) {
  TempDir dir;
  app::PlayOptions o = FixturePlay(dir);
  std::ostringstream out;
  const app::PlaySummary s = app::Play(o, &out);
  const std::string script = o.script->string();
  // The store line shows the state before the launch, hence 1 level unlocked where the summary
  // below says 2. Scene 1 becomes active at 32 / 60 = 0.53 s. The store's and the script's paths
  // appear in the output, so the expected text is put together from the options.
  EXPECT_EQ(out.str(), "store " + o.prefs->string() +
                           ": 1 level unlocked, session 1\n"
                           "launch 1 (seed 7)\n"
                           "[    0.00s] scene 0 Menu\n"
                           "[    0.53s] scene 1 Game\n"
                           "[    0.60s] warning: " +
                           script +
                           ":6: click: no object at \"Canvas/Play\"\n"
                           "[    0.70s] warning: " +
                           script +
                           ":7: click: no object at \"Canvas/Missing\"\n"
                           "[    2.58s] stopped: the app quit\n");
  // The summary is checked piece by piece because it includes measured real time, which differs
  // between runs.
  const std::string summary = s.Format();
  EXPECT_NE(summary.find("  launches           1\n"), std::string::npos) << summary;
  EXPECT_NE(summary.find("  frames simulated   " + std::to_string(s.frames) + "\n"),
            std::string::npos);
  EXPECT_NE(summary.find(" real time)\n"), std::string::npos);
  EXPECT_NE(summary.find("  levels played      0 (completed 0, failed by time 0, by health 0)\n"),
            std::string::npos);
  EXPECT_NE(summary.find("  levels unlocked    2\n"), std::string::npos);
  EXPECT_NE(summary.find("  best times         none stored\n"), std::string::npos);
  // These are the two failed clicks in the progress text above.
  EXPECT_NE(summary.find("  log                2 warnings, 0 errors\n"), std::string::npos);
  EXPECT_NE(summary.find("  stopped            the app quit at "), std::string::npos);
}

// The fixture has no SceneController to take the level, so asking for level 3 logs one warning and
// the launch still runs.
TEST_F(AppTest, LevelWithoutANavigatorIsAWarning) {
  app::LaunchOptions o;
  o.level = 3;
  o.until = {app::StopCondition::Parse("time:0.1")};
  app::App a(FixtureContent(), platform::World::Default(), o, std::nullopt);
  a.Run();
  EXPECT_EQ(a.engine().log().count(engine::LogLevel::Warning), 1u);
}

TEST_F(AppTest, LevelGoesToTheNavigator) {
  // Content built in memory, with one scene whose only object carries a SceneController, so the
  // level has somewhere to go.
  const auto content =
      engine::Content::FromFiles({{"build.json", R"({"scenes": ["nav"]})"},
                                  {"scenes/nav.json",
                                   R"({"name": "Nav", "objects": [{"name": "Navigator",
                                        "components": [{"type": "SceneController"}]}]})"}},
                                 "test");
  app::LaunchOptions o;
  o.level = 7;
  o.until = {app::StopCondition::Parse("time:0.1")};
  app::App a(content, platform::World::Default(), o, std::nullopt);
  a.Run();
  // Run has returned by now, so this app's engine is put in scope again before the shared instance
  // is read.
  engine::Engine::Scope scope(a.engine());
  // Ends the test if there is no controller, since the next check dereferences it.
  ASSERT_TRUE(game::SceneController::instance());
  EXPECT_EQ(game::SceneController::instance()->currentLevel, 7);
  EXPECT_EQ(a.engine().log().count(engine::LogLevel::Warning), 0u);
}

TEST_F(AppTest, StartSceneByNameOrIndex) {
  const auto content = FixtureContent();
  // An empty text selects the first scene; otherwise the scene can be given by its index or by its
  // name.
  EXPECT_EQ(app::App::ResolveScene(*content, ""), 0);
  EXPECT_EQ(app::App::ResolveScene(*content, "1"), 1);
  EXPECT_EQ(app::App::ResolveScene(*content, "Game"), 1);
  // The fixture has the indexes 0 and 1 and no scene named 2, so this matches in neither way.
  EXPECT_THROW(app::App::ResolveScene(*content, "2"), app::InputError);
  app::LaunchOptions o;
  o.startScene = "Game";
  // Stopping after 0.1 s, which is 6 frames, leaves the start scene as the active one.
  o.until = {app::StopCondition::Parse("time:0.1")};
  app::App a(content, platform::World::Default(), o, std::nullopt);
  a.Run();
  EXPECT_EQ(a.engine().scenes().GetActiveScene().name(), "Game");
}

TEST_F(AppTest, TheWorldSetsTheClockAndDevice) {
  app::LaunchOptions o;
  o.until = {app::StopCondition::Parse("time:0.1")};
  app::App a(FixtureContent(), platform::World::Load(apptest::FixtureDir() / "world.json"), o,
             std::nullopt);
  a.Run();
  // The clock and the device come from the fixture's world file, so the expected values hold
  // whatever day and machine the test runs on.
  EXPECT_EQ(a.engine().Now().ToIso(), "2027-03-01T14:00:00+02:00");
  EXPECT_EQ(a.engine().State<engine::DeviceInfo>().deviceModel, "Fixture Phone");
}

}  // namespace
