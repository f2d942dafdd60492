#include "app/cli.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "app_test_support.h"

namespace {

namespace fs = std::filesystem;
using apptest::AppTest;
using apptest::ReadFile;
using apptest::TempDir;

struct CommandLine {
  int code = -1;
  std::string out;
  std::string err;
};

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
  EXPECT_EQ(unknown.err, "onslaught: The following arguments were not expected: 2 --speed\n");
  const CommandLine world =
      RunOnslaught({"play", "--prefs", prefs, "--world", (dir / "none.json").string()});
  EXPECT_EQ(world.code, app::kExitBadInput);
  EXPECT_EQ(world.err, "onslaught: " + (dir / "none.json").string() + ": no such file\n");
  EXPECT_TRUE(world.out.empty());
  EXPECT_FALSE(fs::exists(prefs));
}

TEST_F(AppTest, CommandLineHelpListsThePlayOptions) {
  const CommandLine help = RunOnslaught({"play", "--help"});
  EXPECT_EQ(help.code, app::kExitOk);
  for (const char* option :
       {"--world", "--content", "--script", "--trace", "--prefs", "--seed", "--scene", "--level",
        "--until", "--launches", "--frame-time", "--quiet"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
}

TEST_F(AppTest, CommandLinePlaysAndSaysWhyItStopped) {
  TempDir dir;
  const std::vector<std::string> base = {"play", "--content", apptest::FixtureContentDir().string(),
                                         "--prefs", (dir / "prefs.db").string()};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    return RunOnslaught(args);
  };
  const CommandLine reached = with({"--until", "scene:Game"});
  EXPECT_EQ(reached.code, app::kExitOk) << reached.err;
  EXPECT_NE(reached.out.find("[    0.53s] scene 1 Game\n"), std::string::npos) << reached.out;
  EXPECT_NE(reached.out.find("  stopped            scene Game activated at 0.55 s\n"),
            std::string::npos)
      << reached.out;

  const CommandLine missed = with({"--until", "scene:Game", "--limit", "0.2"});
  EXPECT_EQ(missed.code, app::kExitNoGoal);
  EXPECT_EQ(missed.err,
            "onslaught: launch 1 stopped before any --until condition held: safety limit of 0.2 s "
            "reached\n");

  const CommandLine quiet = with({"--quiet", "--launches", "2"});
  EXPECT_EQ(quiet.code, app::kExitOk);
  EXPECT_EQ(quiet.out, "");
}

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
  const std::string common = " play --content " + (fixtures / "plain").string() + " --prefs " +
                             (dir / "prefs.db").string();
  const std::string good = program + common + " --world " + (fixtures / "world.json").string() +
                           " --trace " + (dir / "trace.jsonl").string() + " --until time:2.5 > " +
                           (dir / "out.txt").string();
  int status = std::system(good.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string out = ReadFile(dir / "out.txt");
  EXPECT_NE(out.find("launch 1 (seed 1)\n[    0.00s] scene 0 Start\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  stopped            time 2.5 s reached at 2.50 s\n"), std::string::npos)
      << out;
  const auto trace = apptest::Lines(ReadFile(dir / "trace.jsonl"));
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.front(), R"({"t":0.0,"frame":0,"kind":"launch","index":1,"seed":1})");
  EXPECT_EQ(apptest::Lines(ReadFile(dir / "trace.jsonl"), R"("kind":"connectivity")").size(), 2u);

  apptest::WriteFile(dir / "bad.json", "{\"device\": {\"batteryLevel\": \"full\"}}");
  const std::string bad = program + common + " --world " + (dir / "bad.json").string() + " 2> " +
                          (dir / "err.txt").string();
  status = std::system(bad.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), app::kExitBadInput);
  EXPECT_EQ(ReadFile(dir / "err.txt"), "onslaught: " + (dir / "bad.json").string() +
                                           ": device.batteryLevel: expected a number\n");
}

}  // namespace
