/*
 * Checks the command line from its options to its exit code, with the printed text compared
 * closely and often to the byte. Most tests call it in this process with string streams. Where a
 * file-size limit or a kill is involved, the run happens in a forked child, since either would hit
 * the test process too, and one test starts the built program through the shell. Runs write into
 * temporary folders, and afterwards the tests reopen the preferences store to see what really
 * reached the disk. A store can be held by one run at a time, so a test must let go of it before
 * the next run starts.
 */
#include "app/cli.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>

#include "app/launch/play.h"
#include "app_test_support.h"

namespace {

namespace fs = std::filesystem;
using apptest::AppTest;
using apptest::ReadFile;
using apptest::TempDir;

struct CommandLine {
  // Stays -1 when a child process could not be started or did not exit normally, which matches no
  // exit status.
  int code = -1;
  std::string out;
  std::string err;
};

// Runs in this process and collects both streams in memory, so a test can compare whole messages
// without touching the real stdout and stderr.
CommandLine RunOnslaught(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  CommandLine r;
  r.code = app::RunCommandLine(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

TEST_F(AppTest, CommandLineRejectsBadOptionsInOneLine) {
  TempDir dir;
  const std::string prefs = (dir / "prefs.db").string();
  const CommandLine until = RunOnslaught({"play", "--prefs", prefs, "--until", "later"});
  EXPECT_EQ(until.code, app::kExitBadInput);
  EXPECT_EQ(until.err,
            "onslaught: --until: expected scene:NAME, time:SECONDS or quit, got \"later\"\n");
  const CommandLine unknown = RunOnslaught({"play", "--speed", "2"});
  EXPECT_EQ(unknown.code, app::kExitBadInput);
  EXPECT_EQ(unknown.err, "onslaught: --speed: no such option of play; did you mean --seed?\n");
  const CommandLine world =
      RunOnslaught({"play", "--prefs", prefs, "--world", (dir / "none.json").string()});
  EXPECT_EQ(world.code, app::kExitBadInput);
  EXPECT_EQ(world.err, "onslaught: " + (dir / "none.json").string() + ": no such file\n");
  EXPECT_TRUE(world.out.empty());
  // Two of the runs above named this store, one with a bad --until and one with a missing world
  // file. Its absence shows that both were refused before a store was created.
  EXPECT_FALSE(fs::exists(prefs));
}

// One row of the table below. The placeholders let rows be written before the temporary folder of
// their case exists.
struct BadOption {
  std::string label;
  std::vector<std::string>
      args;             // after "play"; DIR/ is written "@/", the fixture content "@content"
  std::string message;  // the one line on stderr, with DIR/ written "@/"
};

// Replaces every "@/" with the folder and a slash: with /tmp/a, "@/: is a folder" becomes
// "/tmp/a/: is a folder". Each search starts again from the front, so the loop ends only because
// the folder's path has no "@/" in it. "@content" passes through unchanged, as no slash follows
// its @.
std::string InDir(std::string text, const fs::path& dir) {
  for (auto at = text.find("@/"); at != std::string::npos; at = text.find("@/")) {
    text.replace(at, 2, dir.string() + "/");
  }
  return text;
}

TEST_F(AppTest, CommandLineRefusesBadValuesBeforeTouchingAnything) {
  // 20 million bytes, so that the message has to cut the name: it may quote the first 60
  // characters and must then state the full length.
  const std::string huge(20000000, 'x');
  const std::vector<BadOption> cases = {
      {"negative seed",
       {"--seed", "-1"},
       "--seed: expected a whole number from 0 to 18446744073709551615, got \"-1\""},
      {"seed of 2^64",
       {"--seed", "18446744073709551616"},
       "--seed: expected a whole number from 0 to 18446744073709551615, got "
       "\"18446744073709551616\""},
      {"empty seed",
       {"--seed", ""},
       "--seed: expected a whole number from 0 to 18446744073709551615, got \"\""},
      {"seed with a sign",
       {"--seed", "+5"},
       "--seed: expected a whole number from 0 to 18446744073709551615, got \"+5\""},
      {"no launches",
       {"--launches", "0"},
       "--launches: expected a whole number from 1 to 1000000, got \"0\""},
      {"level 0", {"--level", "0"}, "--level: expected a whole number from 1 to 10, got \"0\""},
      {"frame time in words",
       {"--frame-time", "fast"},
       "--frame-time: expected a number of seconds, got \"fast\""},
      {"no time limit", {"--limit", "0"}, "--limit: expected a number of seconds above 0, got 0"},
      // Below the floor the clock would not move; the device timeline has the same bounds.
      {"frame time too small to move the clock",
       {"--frame-time", "1e-300"},
       "--frame-time: expected seconds per frame from 0.0001 to 1, got 1e-300"},
      {"frame time just below the floor",
       {"--frame-time", "0.000099"},
       "--frame-time: expected seconds per frame from 0.0001 to 1, got 9.9e-05"},
      {"frame time above a second",
       {"--frame-time", "1.5"},
       "--frame-time: expected seconds per frame from 0.0001 to 1, got 1.5"},
      {"no wall-clock limit",
       {"--wall-limit", "0"},
       "--wall-limit: expected a number of seconds above 0, got 0"},
      {"wall-clock limit in words",
       {"--wall-limit", "soon"},
       "--wall-limit: expected a number of seconds, got \"soon\""},
      {"empty store", {"--prefs", ""}, "--prefs: expected a path, got an empty value"},
      {"empty world", {"--world", ""}, "--world: expected a path, got an empty value"},
      {"empty script", {"--script", ""}, "--script: expected a path, got an empty value"},
      {"empty trace", {"--trace", ""}, "--trace: expected a path, got an empty value"},
      {"empty content", {"--content", ""}, "--content: expected a path, got an empty value"},
      {"world is a folder", {"--world", "@/"}, "@/: is a folder, not a file"},
      {"script is a folder", {"--script", "@/"}, "@/: is a folder, not a file"},
      {"huge scene name",
       {"--content", "@content", "--scene", huge},
       "--scene: no scene named \"" + std::string(60, 'x') +
           "...\", 20000000 bytes long (scenes: 0 Menu, 1 Game)"},
      {"scene with a control byte",
       {"--content", "@content", "--scene", "Me\tnu"},
       "--scene: no scene named \"Me\\x09nu\" (scenes: 0 Menu, 1 Game)"},
  };
  for (const BadOption& c : cases) {
    // Adds the label to each failure inside the loop; without it, a failure would not tell which
    // row it came from.
    SCOPED_TRACE(c.label);
    // A new folder for each row, so the emptiness check at the end speaks for this row alone.
    TempDir dir;
    std::vector<std::string> args = {"play"};
    for (const std::string& a : c.args) {
      args.push_back(a == "@content" ? apptest::FixtureContentDir().string()
                                     : InDir(a, dir.path()));
    }
    // Gives each run both output paths, unless the row sets that option itself. A run that opened
    // its store or trace before checking all its options would then leave a file behind, and the
    // check at the end would find it.
    for (const char* output : {"--prefs", "--trace"}) {
      if (std::find(c.args.begin(), c.args.end(), output) == c.args.end()) {
        args.push_back(output);
        // One side is made a std::string so that the text is compared, not two pointers.
        args.push_back(
            (dir / (output == std::string("--prefs") ? "prefs.db" : "trace.jsonl")).string());
      }
    }
    const CommandLine r = RunOnslaught(args);
    EXPECT_EQ(r.code, app::kExitBadInput);
    EXPECT_EQ(r.err, "onslaught: " + InDir(c.message, dir.path()) + "\n");
    EXPECT_TRUE(fs::is_empty(dir.path())) << "something was written";
  }
}

// Runs the command line in a child process whose files may not grow beyond `bytes` (as on a full
// disk); returns its exit code and what it wrote on stderr.
CommandLine RunWithFileSizeLimit(const std::vector<std::string>& args, std::uintmax_t bytes,
                                 const fs::path& errFile) {
  CommandLine r;
  // The limit applies to a whole process and its hard part cannot be raised again without
  // privilege, so it is set in a child and the test process keeps its own.
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    // A file, because the parent cannot see the child's memory. The child's stdout text is
    // dropped, so out stays empty in the result.
    std::ofstream errOut(errFile);
    std::ostringstream out;
    const rlimit limit{bytes, bytes};
    // Reported if the limit could not be set, so that a run without a limit is not taken for a
    // real result.
    int code = 99;
    if (setrlimit(RLIMIT_FSIZE, &limit) == 0) code = app::RunCommandLine(args, out, errOut);
    // _exit runs no destructors, so the stream has to be flushed by hand. Leaving with _exit also
    // keeps the child from returning into the test runner and running the remaining tests a second
    // time.
    errOut.flush();
    _exit(code);
  }
  int status = 0;
  // The order matters: after a failed fork child is -1, and waitpid(-1) would wait for any child.
  // WEXITSTATUS has a meaning only once WIFEXITED is true.
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    r.code = WEXITSTATUS(status);
  }
  r.err = ReadFile(errFile);
  return r;
}

TEST_F(AppTest, LostStoreWritesAreReportedAndFailTheRun) {
  TempDir dir;
  const fs::path prefs = dir / "prefs.db";
  // The returned pointer is a temporary that goes at the end of this statement, so the store is
  // not held here when the child opens it.
  engine::PreferencesStore::Open(prefs)->SetInt("LevelsUnlocked", 3);
  // The note alone is 100000 bytes against a limit of 32768, so its write cannot fit. The small
  // write that follows it must still succeed, which shows that one lost write does not stop later
  // ones.
  apptest::WriteFile(dir / "script.txt", "at 0.1 call Probe LaunchProbe.Remember \"" +
                                             std::string(100000, 'n') + "\"\n" +
                                             "at 0.2 call Probe LaunchProbe.Unlock 4\n");
  const CommandLine r = RunWithFileSizeLimit(
      {"play", "--content", apptest::FixtureContentDir().string(), "--prefs", prefs.string(),
       "--script", (dir / "script.txt").string(), "--no-autopilot", "--until", "time:0.5"},
      32768, dir / "err.txt");
  EXPECT_EQ(r.code, app::kExitLostWrites);
  EXPECT_TRUE(
      r.err.starts_with("onslaught: 1 write to the preferences store failed, so progress "
                        "was not saved: preferences file '" +
                        prefs.string() + "': cannot write key 'Note': "))
      << r.err;
  // The writes that fitted were saved; the one that did not left nothing behind.
  auto store = engine::PreferencesStore::Open(prefs);
  EXPECT_EQ(store->GetInt("LevelsUnlocked"), 4);
  EXPECT_FALSE(store->HasKey("Note"));
}

// A run whose simulated time barely moves (the smallest frame time, a limit of simulated time it
// would take hours to reach) is ended by the wall-clock guard, and says so.
TEST_F(AppTest, WallClockLimitEndsARunThatWouldSpin) {
  TempDir dir;
  // At 0.0001 s a frame, 1e9 s of simulated time would take 1e13 frames, so neither --limit nor
  // --until can come first.
  const CommandLine r =
      RunOnslaught({"play", "--content", apptest::FixtureContentDir().string(), "--prefs",
                    (dir / "prefs.db").string(), "--frame-time", "0.0001", "--limit", "1e9",
                    "--until", "time:1e9", "--wall-limit", "0.05", "--no-autopilot"});
  EXPECT_EQ(r.code, app::kExitNoGoal);
  EXPECT_EQ(r.err,
            "onslaught: launch 1 stopped before any --until condition held: wall-clock limit of "
            "0.05 s reached\n");
  EXPECT_NE(r.out.find("  stopped            wall-clock limit of 0.05 s reached at "),
            std::string::npos)
      << r.out;
  // The frame-time floor holds: at it the clock still moves.
  const CommandLine floor = RunOnslaught(
      {"play", "--content", apptest::FixtureContentDir().string(), "--prefs",
       (dir / "prefs.db").string(), "--frame-time", "0.0001", "--until", "time:0.01", "--quiet"});
  EXPECT_EQ(floor.code, app::kExitOk) << floor.err;
}

TEST_F(AppTest, StoreHeldByAnotherRunIsRefused) {
  TempDir dir;
  app::PlayOptions o;
  o.content = apptest::FixtureContentDir();
  o.prefs = dir / "prefs.db";
  o.trace = dir / "trace.jsonl";
  // No waiting for the holder to let go, so the refusal comes at once.
  o.storeWait = std::chrono::milliseconds(0);
  // Must stay in scope through the call to Play: this open store is what the run collides with.
  auto other = engine::PreferencesStore::Open(*o.prefs);
  other->SetInt("LevelsUnlocked", 301);
  try {
    app::Play(o, nullptr);
    ADD_FAILURE() << "ran on a store another run holds";
  } catch (const engine::PreferencesError& e) {
    EXPECT_NE(std::string(e.what()).find("is in use by another process"), std::string::npos)
        << e.what();
  }
  // The refusal comes before the trace file is created, and the holder's value below is untouched.
  EXPECT_FALSE(fs::exists(*o.trace));
  EXPECT_EQ(other->GetInt("LevelsUnlocked"), 301);
}

// Kills runs at random moments while the game writes the store; after each kill the file is whole
// and the store opens with no progress lost, and a last run completes on it.
TEST_F(AppTest, StoreSurvivesKillsDuringGameWrites) {
  TempDir dir;
  const fs::path prefs = dir / "prefs.db";
  std::string script;
  // Frame n unlocks level n, so there is a write on every frame for a kill to interrupt, and a
  // complete run ends at 400. At 60 frames a second that takes about 6.7 s of simulated time,
  // inside the 7 s of --until.
  for (int frame = 1; frame <= 400; ++frame) {
    script += "frame " + std::to_string(frame) + " call Probe LaunchProbe.Unlock " +
              std::to_string(frame) + "\n";
  }
  apptest::WriteFile(dir / "script.txt", script);
  const std::vector<std::string> args = {"play",
                                         "--content",
                                         apptest::FixtureContentDir().string(),
                                         "--prefs",
                                         prefs.string(),
                                         "--script",
                                         (dir / "script.txt").string(),
                                         "--no-autopilot",
                                         "--quiet",
                                         "--until",
                                         "time:7"};
  // A fixed seed gives the same delays every time, though the point a kill reaches still depends
  // on how the system schedules the child.
  std::mt19937 random(12345);
  int launches = 0;  // "Launches" as last read: it may only grow, one launch at a time
  for (int kill = 0; kill < 30; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::ostringstream out;
      std::ostringstream err;
      // Ends the child here; returning would let it carry on with the loop and fork children of
      // its own.
      _exit(app::RunCommandLine(args, out, err));
    }
    // Between 0 and 40 ms, so a kill can land before the store exists, while it is being set up or
    // in the middle of the game's writes.
    usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone; until then it could still hold locks on the store.
    ASSERT_EQ(waitpid(child, &status, 0), child);

    sqlite3* db = nullptr;
    // The first kills may come before the file is created. Without SQLITE_OPEN_CREATE the check
    // cannot make a new file itself, and read-write access lets SQLite recover from a write that
    // was cut short.
    if (fs::exists(prefs)) {
      ASSERT_EQ(sqlite3_open_v2(prefs.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
      sqlite3_stmt* check = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
      ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
      // A sound database answers the check with a single row, "ok"; otherwise the rows describe
      // the damage.
      EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
      // The statement goes first: sqlite3_close refuses to close a connection that still has an
      // open statement.
      sqlite3_finalize(check);
      sqlite3_close(db);
    }
    // Declared inside the loop so that it is released before the next child, or the final run,
    // needs the store.
    auto store = engine::PreferencesStore::Open(prefs);  // refuses anything it cannot use
    const int now = store->GetInt("Launches");
    // Unchanged if the kill came before the new launch was counted, one higher if after. A lower
    // value would mean that saved progress was lost.
    EXPECT_TRUE(now == launches || now == launches + 1) << "kill " << kill << ": " << now;
    launches = now;
    const int unlocked = store->GetInt("LevelsUnlocked");
    // Only the range can be checked, since the frame a kill reached is not known.
    EXPECT_TRUE(unlocked >= 0 && unlocked <= 400) << unlocked;
  }
  const CommandLine rerun = RunOnslaught(args);
  EXPECT_EQ(rerun.code, app::kExitOk) << rerun.err;
  auto store = engine::PreferencesStore::Open(prefs);
  // The last run is not killed, so it counts exactly one more launch and gets through all 400
  // unlocks.
  EXPECT_EQ(store->GetInt("Launches"), launches + 1);
  EXPECT_EQ(store->GetInt("LevelsUnlocked"), 400);
}

// Checks only that each option is mentioned, so the wording and layout of the help can change
// freely.
TEST_F(AppTest, CommandLineHelpListsThePlayOptions) {
  const CommandLine help = RunOnslaught({"play", "--help"});
  EXPECT_EQ(help.code, app::kExitOk);
  for (const char* option :
       {"--world", "--content", "--script", "--trace", "--prefs", "--seed", "--scene", "--level",
        "--until", "--launches", "--frame-time", "--wall-limit", "--quiet"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
}

TEST_F(AppTest, CommandLinePlaysAndSaysWhyItStopped) {
  TempDir dir;
  const std::vector<std::string> base = {"play", "--content", apptest::FixtureContentDir().string(),
                                         "--prefs", (dir / "prefs.db").string()};
  // Appends to a copy of the shared arguments, so the calls do not affect each other's options.
  // They do share one store, which therefore carries over from run to run.
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    return RunOnslaught(args);
  };
  const CommandLine reached = with({"--until", "scene:Game"});
  EXPECT_EQ(reached.code, app::kExitOk) << reached.err;
  // The two times differ by one frame: at 60 frames a second, frame 32 is 0.53 s and frame 33 is
  // 0.55 s. The scene line and the stop mark different moments of the scene change.
  EXPECT_NE(reached.out.find("[    0.53s] scene 1 Game\n"), std::string::npos) << reached.out;
  EXPECT_NE(reached.out.find("  stopped            scene Game activated at 0.55 s\n"),
            std::string::npos)
      << reached.out;

  // 0.2 s is over before the autopilot's first click, due at 0.5 s, so the Game scene cannot be
  // reached.
  const CommandLine missed = with({"--until", "scene:Game", "--limit", "0.2"});
  EXPECT_EQ(missed.code, app::kExitNoGoal);
  EXPECT_EQ(missed.err,
            "onslaught: launch 1 stopped before any --until condition held: safety limit of 0.2 s "
            "reached\n");

  // Without --until there is no condition to miss, and the run still ends with the success code.
  const CommandLine quiet = with({"--quiet", "--launches", "2"});
  EXPECT_EQ(quiet.code, app::kExitOk);
  EXPECT_EQ(quiet.out, "");
}

// Starts from the link to the running test binary, which Linux keeps under /proc, so the result
// does not depend on the working directory.
std::string ProgramPath() {
  // The program is built next to the tests: <build>/tests/app_tests, <build>/app/onslaught.
  return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "onslaught")
      .string();
}

TEST(Program, RunsFromTheShell) {
  const std::string program = ProgramPath();
  ASSERT_TRUE(fs::exists(program)) << program;
  TempDir dir;
  const fs::path fixtures = apptest::FixtureDir();
  // These paths go into a shell command without quotes, so they must not contain spaces or other
  // characters the shell treats specially.
  const std::string common = " play --content " + (fixtures / "plain").string() + " --prefs " +
                             (dir / "prefs.db").string();
  const std::string good = program + common + " --world " + (fixtures / "world.json").string() +
                           " --trace " + (dir / "trace.jsonl").string() + " --until time:2.5 > " +
                           (dir / "out.txt").string();
  // std::system returns a wait status, not the exit code; WIFEXITED has to hold before WEXITSTATUS
  // can be read from it.
  int status = std::system(good.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string out = ReadFile(dir / "out.txt");
  EXPECT_NE(out.find("launch 1 (seed 1)\n[    0.00s] scene 0 Start\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  stopped            time 2.5 s reached at 2.50 s\n"), std::string::npos)
      << out;
  const auto trace = apptest::Lines(ReadFile(dir / "trace.jsonl"));
  ASSERT_FALSE(trace.empty());
  // No --seed was given; the first launch then has index 1 and seed 1, in the trace as in the
  // printed header.
  EXPECT_EQ(trace.front(), R"({"t":0.0,"frame":0,"kind":"launch","index":1,"seed":1})");
  EXPECT_EQ(apptest::Lines(ReadFile(dir / "trace.jsonl"), R"("kind":"connectivity")").size(), 2u);

  // Valid JSON with a string where a number belongs, so the failure comes from checking the value,
  // and the message gives the path of the key.
  apptest::WriteFile(dir / "bad.json", "{\"device\": {\"batteryLevel\": \"full\"}}");
  const std::string bad = program + common + " --world " + (dir / "bad.json").string() + " 2> " +
                          (dir / "err.txt").string();
  status = std::system(bad.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), app::kExitBadInput);
  EXPECT_EQ(ReadFile(dir / "err.txt"), "onslaught: " + (dir / "bad.json").string() +
                                           ": device.batteryLevel: expected a number\n");
}

// Runs the program's main() in a child process whose files may not grow beyond `bytes`, with
// stdout and stderr going to files in `dir` (out.txt, err.txt): main() as a shell under
// `ulimit -f` would start it, with the signal the kernel sends past the limit at its default.
int MainWithFileSizeLimit(const std::vector<std::string>& args, std::uintmax_t bytes,
                          const TempDir& dir) {
  const pid_t child = fork();
  if (child == 0) {
    // Ignored signals stay ignored across fork, so the default is restored here. Otherwise the
    // child could survive the limit thanks to a setting inherited from the test process, not
    // through what main() does.
    signal(SIGXFSZ, SIG_DFL);
    const int out = open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open((dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // 99 and 98 mark a failed setup, so that it shows up as neither success nor one of the exit
    // codes the tests expect.
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(99);
    // Covers every file the child writes, including the two that now receive its stdout and
    // stderr.
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(98);
    std::vector<std::string> all = {"onslaught"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Takes pointers into the strings of all, which must therefore be complete by now: adding to
    // it later could move them. data() gives the writable characters that the char* array needs.
    for (std::string& a : all) argv.push_back(a.data());
    const int code = app::Main(static_cast<int>(argv.size()), argv.data());
    // _exit skips the flush at normal program end, and without it buffered output would be missing
    // from out.txt and err.txt.
    std::cout.flush();
    std::cerr.flush();
    _exit(code);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  // Reported as a failure of its own, so that a run killed at the limit is not confused with one
  // that returned a wrong code.
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << "ended by signal " << WTERMSIG(status);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Past a file-size limit the kernel's signal would end the run in the middle of a write, with no
// summary. The write fails instead: the value the game wrote is lost for the file, the run goes
// on and ends with the lost writes line and exit code 4, and what fitted is saved.
TEST_F(AppTest, FileSizeLimitLosesTheWriteNotTheRun) {
  TempDir dir;
  const fs::path prefs = dir / "prefs.db";
  engine::PreferencesStore::Open(prefs)->SetInt("LevelsUnlocked", 3);
  apptest::WriteFile(dir / "script.txt", "at 0.1 call Probe LaunchProbe.Remember \"" +
                                             std::string(100000, 'n') + "\"\n" +
                                             "at 0.2 call Probe LaunchProbe.Unlock 4\n");
  // The same script and limit as the in-process variant above, but through main() with the signal
  // at its default, and this time the summary on stdout is checked as well.
  const int code = MainWithFileSizeLimit(
      {"play", "--content", apptest::FixtureContentDir().string(), "--prefs", prefs.string(),
       "--script", (dir / "script.txt").string(), "--no-autopilot", "--until", "time:0.5"},
      32768, dir);
  EXPECT_EQ(code, app::kExitLostWrites) << ReadFile(dir / "err.txt");
  const std::string out = ReadFile(dir / "out.txt");
  EXPECT_NE(out.find("  lost writes        1 (progress not saved; latest: preferences file '" +
                     prefs.string() + "': cannot write key 'Note': "),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("  stopped            time 0.5 s reached at 0.50 s\n"), std::string::npos)
      << out;
  auto store = engine::PreferencesStore::Open(prefs);
  // The unlock came after the failed note, so 4 rather than the initial 3 shows that the store
  // went on saving.
  EXPECT_EQ(store->GetInt("LevelsUnlocked"), 4);
  EXPECT_FALSE(store->HasKey("Note"));
}

// A trace that outgrows the file-size limit once the run is under way: the run plays on, the store
// keeps its writes, the summary is printed with a trace line, and the run exits with its own code.
TEST_F(AppTest, TraceTheDiskStopsTakingHasItsOwnExitCode) {
  TempDir dir;
  const fs::path prefs = dir / "prefs.db";
  const fs::path trace = dir / "trace.jsonl";
  std::string script;
  // With 1000 records, about 33 bytes each is enough to pass 32768, so the trace fails while the
  // game is still playing.
  for (int frame = 1; frame <= 1000; ++frame) {  // a log record each: more than the limit
    script += "frame " + std::to_string(frame) + " call Probe LaunchProbe.Add 1\n";
  }
  // The 1000 frames last about 16.7 s, so this write at 20 s comes after the trace has failed and
  // shows that the store is not affected by it.
  script += "at 20 call Probe LaunchProbe.Unlock 7\n";
  apptest::WriteFile(dir / "script.txt", script);
  const int code =
      MainWithFileSizeLimit({"play", "--content", apptest::FixtureContentDir().string(), "--prefs",
                             prefs.string(), "--trace", trace.string(), "--script",
                             (dir / "script.txt").string(), "--no-autopilot", "--until", "time:21"},
                            32768, dir);
  // A code apart from the one for lost writes: here the player's progress is saved and only the
  // record of the run is cut short.
  EXPECT_EQ(code, app::kExitTraceFailed) << ReadFile(dir / "err.txt");
  // "File too large" is the system's text for EFBIG, the error a write past the limit gives once
  // the signal no longer ends the process.
  EXPECT_EQ(ReadFile(dir / "err.txt"), "onslaught: the trace is incomplete: writing " +
                                           trace.string() + " failed: File too large\n");
  const std::string out = ReadFile(dir / "out.txt");
  EXPECT_NE(out.find("  trace              incomplete: writing " + trace.string() +
                     " failed: File too large\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("  stopped            time 21 s reached at 21.00 s\n"), std::string::npos)
      << out;
  // The file keeps what was written up to the limit; it is neither removed nor emptied.
  EXPECT_LE(fs::file_size(trace), 32768u);
  EXPECT_EQ(engine::PreferencesStore::Open(prefs)->GetInt("LevelsUnlocked"), 7);
}

}  // namespace
