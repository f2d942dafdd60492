/*
 * Runs the population simulator end to end against small scratch populations and checks its
 * promises: results independent of thread count, resumable runs, paired variants, and refusal of
 * bad input before anything is written. Most tests build options through the fixture, call RunSim
 * in-process, then read back results.db, the CSV files, report.html or the captured output. Two
 * take other entries: one drives the command line parser, one calls PlayPlayer directly with
 * content that makes launches fail. Whole runs are compared as text dumps of their databases, so a
 * difference in row order counts as a difference in results.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli.h"
#include "app/launch/embedded_content.h"
#include "app/launch/registration.h"
#include "app/sim/player_days.h"
#include "app/sim/scheduler.h"
#include "app/sim/sim_command.h"
#include "app/sim/sqlite_db.h"
#include "platform/firebase/firebase_world.h"
#include "platform/world/world.h"

namespace app::sim {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A few players who come back every day for two three-minute launches.
constexpr const char* kSmallPopulation = R"({
  "players": 6,
  "days": 2,
  "skill": {"aimErrorDegrees": {"uniform": {"min": 0.1, "max": 1.5}},
            "watchesVideos": {"uniform": {"min": 0, "max": 1}}},
  "habits": {"launchesPerDay": 2, "launchMinutes": 3, "returnChance": 1,
             "localHour": {"uniform": {"min": 9, "max": 20}}},
  "consent": {"categorical": [{"value": "accept", "weight": 3}, {"value": "decline", "weight": 1}]},
  "connectivity": {"categorical": [{"value": "steady", "weight": 3}, {"value": "flaky", "weight": 1}]},
  "services": {"max": {"interstitial": {"fill": {"uniform": {"min": 0.6, "max": 1}}}},
               "revenue": {"interstitial": {"tier1": 0.01, "tier2": 0.004, "tier3": 0.001}}}
})";

// Gives each test its own scratch folder holding population.json, and keeps the output of the
// latest Run. Paths handed to Write and Options are relative to that folder, which TearDown
// deletes with everything the runs produced.
class SimRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name and process id keep tests running in parallel processes out of each other's
    // folders. Process ids get reused, so a leftover folder of the same name is cleared before
    // use; otherwise an old run could be found in it.
    dir_ = fs::temp_directory_path() /
           ("onslaught_sim_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    population_ = Write("population.json", kSmallPopulation);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

  // Only names the output folder and does not create it, so a test can tell a refused run by the
  // folder's absence.
  SimOptions Options(const std::string& out, int jobs) {
    SimOptions o;
    o.population = population_;
    o.out = dir_ / out;
    o.jobs = jobs;
    o.quiet = true;
    return o;
  }

  // Empties both streams first, so a message check after a run cannot be satisfied by text from an
  // earlier one.
  int Run(const SimOptions& o) {
    out_.str("");
    err_.str("");
    return RunSim(o, out_, err_);
  }

  // Every table's rows in their stored order, as text.
  static std::string Dump(const fs::path& db, const std::string& only = "") {
    SqliteDb d(db, true);
    std::string s;
    for (const Row& t :
         d.Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
      const std::string name = std::get<std::string>(t[0]);
      if (!only.empty() && name != only) continue;
      s += "== " + name + "\n";
      // Rowid order is the order rows were stored in, so two databases with equal rows inserted in
      // a different order give different dumps.
      for (const Row& r : d.Query("SELECT * FROM " + name + " ORDER BY rowid")) {
        for (const Value& v : r) {
          // A value of none of these three types adds only its separator, so it reads the same as
          // an empty string.
          if (const auto* i = std::get_if<int64_t>(&v)) s += std::to_string(*i);
          // fmt prints the shortest text that reads back to the same double, so even a last-digit
          // difference shows; std::to_string would round it away at six decimals.
          if (const auto* x = std::get_if<double>(&v)) s += fmt::format("{}", *x);
          if (const auto* x = std::get_if<std::string>(&v)) s += *x;
          s += '|';
        }
        s += '\n';
      }
    }
    return s;
  }

  fs::path dir_;
  fs::path population_;
  std::ostringstream out_, err_;
};

TEST_F(SimRun, ResultsDoNotDependOnTheNumberOfThreads) {
  SimOptions one = Options("one", 1);
  SimOptions eight = Options("eight", 8);
  // Overrides the 6 players of the population file; days stay at the file's 2.
  one.players = eight.players = 10;
  ASSERT_EQ(Run(one), 0) << err_.str();
  ASSERT_EQ(Run(eight), 0) << err_.str();
  const std::string a = Dump(dir_ / "one" / "results.db");
  EXPECT_EQ(a, Dump(dir_ / "eight" / "results.db"));
  // Real launches were played and recorded.
  SqliteDb db(dir_ / "one" / "results.db", true);
  EXPECT_EQ(std::get<int64_t>(db.Query("SELECT COUNT(*) FROM players")[0][0]), 10);
  // 10 players x 2 days x 2 launches per day = 40. The count is exact because returnChance is 1,
  // so nobody skips the second day.
  EXPECT_EQ(std::get<int64_t>(db.Query("SELECT COUNT(*) FROM launches")[0][0]), 40);
  EXPECT_GT(std::get<int64_t>(db.Query("SELECT COUNT(*) FROM levels")[0][0]), 0);
  EXPECT_GT(std::get<double>(db.Query("SELECT SUM(revenue) FROM ads")[0][0]), 0.0);
  // Sessions are numbered on across days: two launches on each of two days end at session 4.
  EXPECT_EQ(std::get<int64_t>(db.Query("SELECT MAX(session) FROM launches")[0][0]), 4);
  EXPECT_EQ(std::get<double>(db.Query("SELECT share FROM retention WHERE day = 1")[0][0]), 1.0);
  for (const char* csv : {"players", "launches", "levels", "ads", "fill", "events", "notifications",
                          "player_days", "retention", "variants"}) {
    EXPECT_TRUE(fs::exists(dir_ / "one" / "csv" / (std::string(csv) + ".csv"))) << csv;
  }
  EXPECT_TRUE(fs::exists(dir_ / "one" / "report.html"));
  // The headline table of the finished run.
  SimOptions summary;
  // Only the finished run's folder is given here, with no population or output folder.
  summary.summary = dir_ / "one";
  ASSERT_EQ(Run(summary), 0) << err_.str();
  EXPECT_THAT(out_.str(), HasSubstr("variant "));
  EXPECT_THAT(out_.str(), ::testing::ContainsRegex("default +10 +40 +0 +100.0%"));
}

TEST_F(SimRun, TheCommandLineRefusesBadValuesNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Shared by the cases that name an output folder, so the single check after the loop covers them
  // all.
  const fs::path out = dir_ / "cli";
  const Case cases[] = {
      {{"sim", "--players", "-3", "--out", out.string()}, "--players: expected a whole number"},
      {{"sim", "--jobs", "0", "--out", out.string()}, "--jobs: expected a whole number from 1"},
      {{"sim", "--days", "0", "--out", out.string()}, "--days: expected a whole number from 1"},
      {{"sim", "--variant", "novalue", "--out", out.string()}, "--variant: expected NAME=FILE"},
      {{"sim", "--players", "2"}, "give --out DIR"},
      {{"sim", "--summary", (dir_ / "nothing").string()}, "no results.db here"},
  };
  for (const Case& c : cases) {
    std::ostringstream o, e;
    EXPECT_EQ(RunCommandLine(c.args, o, e), 2) << c.message;
    EXPECT_THAT(e.str(), HasSubstr(c.message));
  }
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(SimRun, AResumedRunEqualsAnUninterruptedOne) {
  SimOptions whole = Options("whole", 2);
  SimOptions cut = Options("cut", 2);
  // Differs from the population file's 6, so the resumed run below can match only if it recovers
  // the count from the cut run's folder.
  whole.players = cut.players = 12;
  ASSERT_EQ(Run(whole), 0) << err_.str();
  ASSERT_EQ(Run(cut), 0) << err_.str();
  // As a kill leaves it: some shards finished, one half written, no results yet.
  const fs::path shards = dir_ / "cut" / "shards";
  fs::remove(ShardFile(shards, 1));
  {
    // The whole shard must be in memory before the next statement opens the same file, since trunc
    // empties it. That temporary stream closes at the end of its statement, so the halved file is
    // on disk before the resume.
    std::ifstream in(ShardFile(shards, 2), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(ShardFile(shards, 2), std::ios::binary | std::ios::trunc)
        << bytes.substr(0, bytes.size() / 2);
  }
  // Lies beside shard 0, which is still complete: the stray partial file must not disturb the
  // finished one.
  std::ofstream(ShardFile(shards, 0).string() + ".part") << "partial";
  fs::remove(dir_ / "cut" / "results.db");
  fs::remove(dir_ / "cut" / "report.html");
  SimOptions resume;
  resume.resume = dir_ / "cut";
  // A different thread count from the run's first 2, which must not change the results either.
  resume.jobs = 3;
  resume.quiet = true;
  ASSERT_EQ(Run(resume), 0) << err_.str();
  EXPECT_EQ(Dump(dir_ / "cut" / "results.db"), Dump(dir_ / "whole" / "results.db"));
}

// Builds a variant file from the default world's AdsConfig with only the interstitial start
// session changed, so two such variants differ in nothing else.
std::string InterstitialsFrom(int session) {
  // The remote config holds AdsConfig as JSON text, so it is parsed before editing; the variant
  // file then carries it as a nested object.
  nlohmann::json ads = nlohmann::json::parse(
      platform::World::Default().Section<platform::RemoteConfigWorld>().values.at("AdsConfig"));
  for (auto& [name, placement] : ads.items()) {
    // Assigning through operator[] would add a missing key, so placements without a start session
    // are left without one.
    if (placement["Inter"].contains("StartFromSession")) {
      placement["Inter"]["StartFromSession"] = session;
    }
  }
  return nlohmann::json{{"AdsConfig", ads}}.dump(1);
}

TEST_F(SimRun, AnEarlierInterstitialStartShowsMoreInterstitialsToTheSamePlayers) {
  SimOptions o = Options("variants", 4);
  o.players = 8;
  o.days = 3;
  o.variants = {"from2=" + Write("from2.json", InterstitialsFrom(2)).string(),
                "from3=" + Write("from3.json", InterstitialsFrom(3)).string()};
  ASSERT_EQ(Run(o), 0) << err_.str();
  SqliteDb db(dir_ / "variants" / "results.db", true);
  auto impressions = [&](const char* variant) {
    // SUM over no rows is NULL in SQLite, which std::get<int64_t> would reject with an exception;
    // COALESCE turns it into 0. The format is matched exactly as spelled in the stored rows.
    return std::get<int64_t>(
        db.Query(std::string("SELECT COALESCE(SUM(impressions), 0) FROM ads WHERE format = "
                             "'Interestitial' AND variant = '") +
                 variant + "'")[0][0]);
  };
  // Two launches on each of three days make six sessions, so from2 has sessions 2 to 6 open to
  // interstitials and from3 only 3 to 6.
  EXPECT_GT(impressions("from2"), impressions("from3"));
  // In session 2 only the earlier start shows any.
  EXPECT_EQ(std::get<int64_t>(db.Query("SELECT COUNT(*) FROM ads WHERE format = 'Interestitial' "
                                       "AND variant = 'from3' AND session < 3")[0][0]),
            0);
  // The same players, and the same levels played before session 2.
  auto rows = [&](const std::string& sql, const char* variant) {
    std::string s;
    for (const Row& r : db.Query(sql + " WHERE variant = '" + variant + "' ORDER BY rowid")) {
      for (const Value& v : r) {
        if (const auto* i = std::get_if<int64_t>(&v)) s += std::to_string(*i);
        if (const auto* x = std::get_if<double>(&v)) s += fmt::format("{}", *x);
        if (const auto* x = std::get_if<std::string>(&v)) s += *x;
        s += '|';
      }
      s += '\n';
    }
    return s;
  };
  const std::string players =
      "SELECT player, seed, consent, device_model, connectivity, aim_error_degrees FROM players";
  EXPECT_EQ(rows(players, "from2"), rows(players, "from3"));
  // The variants first diverge in session 2, so everything played in session 1 has to match level
  // by level.
  EXPECT_EQ(rows("SELECT player, launch, seq, level, result, seconds_left, stars FROM (SELECT * "
                 "FROM levels WHERE session < 2)",
                 "from2"),
            rows("SELECT player, launch, seq, level, result, seconds_left, stars FROM (SELECT * "
                 "FROM levels WHERE session < 2)",
                 "from3"));
  // Two empty results would also compare equal; this shows that session 1 really had levels.
  EXPECT_NE(rows("SELECT player FROM (SELECT * FROM levels WHERE session < 2)", "from2"), "");
  // Two variants: the report carries the paired differences.
  std::ifstream report(dir_ / "variants" / "report.html");
  std::string html((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
  EXPECT_THAT(html, HasSubstr("Paired differences against from2"));
}

TEST_F(SimRun, BadInputIsRefusedBeforeAnyLaunch) {
  const fs::path bad =
      Write("bad.json", "{\n  \"players\": 2,\n  \"habits\": {\"launchMinutes\": -1}\n}");
  SimOptions o = Options("refused", 1);
  o.population = bad;
  EXPECT_EQ(Run(o), 2);
  EXPECT_THAT(err_.str(), HasSubstr(bad.string() + ":3:31: habits.launchMinutes: expected"));
  EXPECT_FALSE(fs::exists(dir_ / "refused"));  // nothing written

  SimOptions v = Options("refused", 1);
  v.variants = {"x=" + Write("v.json", "{\"AdsConfig\": {}, \"Spacing\": 25}").string()};
  EXPECT_EQ(Run(v), 2);
  // For an unknown key the position is that of the key itself: "Spacing" opens at column 19 of the
  // only line.
  EXPECT_THAT(err_.str(), HasSubstr("v.json:1:19: Spacing: expected one of the keys"));
  EXPECT_FALSE(fs::exists(dir_ / "refused"));

  // A folder holding something else, or a run of other inputs, is not overwritten.
  fs::create_directories(dir_ / "taken");
  // The folder has to exist already, because opening a file stream does not create directories.
  Write("taken/notes.txt", "mine");
  EXPECT_EQ(Run(Options("taken", 1)), 2);
  EXPECT_THAT(err_.str(), HasSubstr("notes.txt, which is not part of a run"));
  EXPECT_FALSE(fs::exists(dir_ / "taken" / "run.json"));

  SimOptions first = Options("run", 2);
  first.players = 2;
  first.days = 1;
  ASSERT_EQ(Run(first), 0) << err_.str();
  // A copy with the same output folder, so the seed is the only input that differs from the run
  // already there.
  SimOptions other = first;
  other.seed = 9;
  EXPECT_EQ(Run(other), 2);
  EXPECT_THAT(err_.str(), HasSubstr("a run of other inputs"));
  // Options given along with resume are compared with the recorded run: 3 players here against its
  // 2.
  SimOptions resumeOther;
  resumeOther.resume = dir_ / "run";
  resumeOther.players = 3;
  resumeOther.population = population_;
  EXPECT_EQ(Run(resumeOther), 2);
  EXPECT_THAT(err_.str(), HasSubstr("other inputs than those given"));
  SimOptions resumeNothing;
  resumeNothing.resume = dir_ / "taken";
  EXPECT_EQ(Run(resumeNothing), 2);
  EXPECT_THAT(err_.str(), HasSubstr("no run here"));
  // The same inputs again may run over their own results.
  EXPECT_EQ(Run(first), 0) << err_.str();
}

TEST_F(SimRun, ALaunchThatThrowsIsRecordedAsFailedAndThePlayerGoesOn) {
  // PlayPlayer is called without going through RunSim, so the test registers the components and
  // fills the setup itself.
  RegisterComponents();
  SimSetup setup;
  engine::Content::Files files = EmbeddedContentFiles();
  // Content whose game checks fail when a launch is made.
  files["autopilot.json"] = "{\"idleSeconds\": -5}";
  setup.content = engine::Content::FromFiles(files, "broken");
  setup.world = platform::World::Default();
  setup.population = Population::Parse(kSmallPopulation, "pop.json");
  setup.variants = {Variant::Default()};
  setup.players = 1;
  setup.days = 2;
  const Rows rows = PlayPlayer(setup, 0, 0);
  // Two days of two launches: all four are attempted although each one fails, so a failure ends
  // only its own launch.
  ASSERT_EQ(rows[Table::Launches].size(), 4u);
  for (const Row& r : rows[Table::Launches]) {
    // Rows are read by column position, so inserting or moving a column in the launches table
    // means updating these indexes, and likewise the players index below.
    EXPECT_EQ(std::get<std::string>(r[9]), "failed");
    EXPECT_EQ(std::get<int64_t>(r[10]), 1);
    EXPECT_THAT(std::get<std::string>(r[11]), HasSubstr("autopilot"));
  }
  EXPECT_EQ(std::get<int64_t>(rows[Table::Players][0][21]), 4);  // failed_launches
}

}  // namespace
}  // namespace app::sim
