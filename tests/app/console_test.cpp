// The command as a newcomer meets it: the console view of a run (folded repeats, each level's
// result, the SDK's story, --log), the store it names, --fresh, --level through the menus, and
// the story player who gives a level up.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "app/cli.h"
#include "app_test_support.h"
#include "sdk/sdk_launch.h"

namespace {

namespace fs = std::filesystem;
using apptest::AppTest;
using apptest::Lines;
using apptest::ReadFile;
using apptest::TempDir;

// What one run of the command leaves behind. The two streams are kept apart so that a test can
// compare all of stderr while it searches stdout for parts.
struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs the command inside the test process, with string streams in place of the terminal. `args`
// starts at the subcommand, with no program name before it. The exit code is handed back
// unchecked, because several tests expect a refusal; a test that needs a finished run asserts
// kExitOk itself.
Outcome Onslaught(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  Outcome r;
  r.code = app::RunCommandLine(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// Lines come back without their newline, and a newline at the very end adds no empty entry:
// "a\n\nb\n" gives "a", "", "b". Empty text gives an empty vector, so a caller that takes front()
// relies on the run having printed something.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The progress view's lines: those before the summary.
std::vector<std::string> Progress(const std::string& out) {
  // The cut is at the first line that is exactly "summary"; a line that merely contains the word
  // stays in the progress view. The cast is there because iterator offsets are signed.
  std::vector<std::string> lines = SplitLines(out);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "summary") return {lines.begin(), lines.begin() + static_cast<long>(i)};
  }
  // Output that has no summary line counts as progress in full.
  return lines;
}

// Counts occurrences by searching again one character after each hit, so overlapping ones count
// too: "aa" is found twice in "aaa". The needles used here cannot overlap themselves, which makes
// the result a plain number of occurrences.
std::size_t Count(const std::string& text, const std::string& needle) {
  std::size_t n = 0;
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// The text after a progress line's time stamp ("[   8.02s] "), or none.
std::optional<std::string> AfterStamp(const std::string& line) {
  // The stamp ends at the first "s] ", and the three characters are skipped with it. In "[
  // 8.02s] level 1 completed" the "s" is at index 8, so the text starts at index 11. Unstamped
  // lines, such as the opening "store ..." line, give nullopt and are passed over by the callers.
  const std::size_t end = line.find("s] ");
  if (!line.starts_with("[") || end == std::string::npos) return std::nullopt;
  return line.substr(end + 3);
}

// Reads `line` with the scanf `format`, which must end in %n, to its last character.
template <class... T>
bool Reads(const std::string& line, const char* format, T*... values) {
  // sscanf reports only how many values it converted, so a mismatch in the literal text after the
  // last value would go unseen. `used` closes that gap: it stays -1 unless scanning gets as far as
  // %n, and it must then equal the line's length, which also rejects trailing text. Neither %n nor
  // a skipped %*s counts in `n`, so `n` is compared with the number of pointers passed, not
  // counting `used`.
  int used = -1;
  const int n = std::sscanf(line.c_str(), format, values..., &used);
  return n == static_cast<int>(sizeof...(T)) && used == static_cast<int>(line.size());
}

// The default run on a new store, with its trace.
struct DefaultRun {
  Outcome run;
  std::string trace;
};

// Plays the default run at the first call and hands the same result to every later caller in the
// process, since several tests need it and one run serves them all. It asserts nothing itself; a
// test that depends on the exit code checks `run.code`.
const DefaultRun& TheDefaultRun() {
  static const DefaultRun r = [] {
    const fs::path dir = fs::path(::testing::TempDir()) /
                         ("onslaught_console_default_" + std::to_string(::getpid()));
    // The process id keeps test processes running side by side out of each other's folder.
    // Clearing the folder first matters because ids are reused: a store left by an earlier process
    // would already hold unlocked levels, and the run would not be one on a new store.
    fs::remove_all(dir);
    fs::create_directories(dir);
    DefaultRun d;
    d.run = Onslaught({"play", "--prefs", (dir / "prefs.db").string(), "--trace",
                       (dir / "trace.jsonl").string()});
    // The trace has to be in memory before the folder is removed on the next line.
    d.trace = ReadFile(dir / "trace.jsonl");
    fs::remove_all(dir);
    return d;
  }();
  return r;
}

TEST_F(AppTest, TheDefaultConsoleIsShortAndTellsEveryLevelAsItEnds) {
  const DefaultRun& d = TheDefaultRun();
  ASSERT_EQ(d.run.code, app::kExitOk) << d.run.err;
  const std::vector<std::string> progress = Progress(d.run.out);
  // The bound has force because the trace holds more than 1000 occurrences of a single warning, as
  // asserted below: a console that printed each of them could not stay under 300 lines.
  EXPECT_LT(SplitLines(d.run.out).size(), 300u) << d.run.out;
  // Each level's result, in order, at the moment it ended.
  int next = 1;
  // `next` is the level whose result is due. Lines of other kinds are skipped, and a result out of
  // turn fails at once. The "3 stars" is literal text in the format, so a level that ended with
  // fewer would not match and `next` would stop short of 11, the value after ten results.
  for (const std::string& line : progress) {
    const std::optional<std::string> text = AfterStamp(line);
    int level = 0;
    int left = 0;
    if (!text || !Reads(*text,
                        "level %d completed, %d s left at completion (the best-time value), 3 "
                        "stars earned%n",
                        &level, &left)) {
      continue;
    }
    EXPECT_EQ(level, next) << line;
    ++next;
  }
  EXPECT_EQ(next, 11) << d.run.out;
  // A line repeated every frame is shown once, then told as folds whose counts make up every
  // occurrence the trace holds.
  const std::string text = "pointer touch count:0";
  // The closing quote is part of the needle, so a longer text that starts the same way, such as
  // "pointer touch count:01", is not counted.
  const std::size_t inTrace = Count(d.trace, "\"text\":\"" + text + "\"");
  // Without this floor the fold check could pass on a trace where the line hardly repeats and
  // nothing needs folding.
  ASSERT_GT(inTrace, 1000u);
  std::size_t shown = 0;
  std::size_t folded = 0;
  for (const std::string& line : progress) {
    const std::optional<std::string> after = AfterStamp(line);
    if (!after) continue;
    // This is an exact comparison, so a fold line, which begins with the same words, is not taken
    // for a plain showing. With one plain line and folds of 600 and 500, for example, the trace
    // must hold 1101 occurrences.
    if (*after == "warning: " + text) ++shown;
    std::size_t count = 0;
    double first = 0.0;
    double last = 0.0;
    if (Reads(*after, "warning: pointer touch count:0 (repeated %zu times, %lf s to %lf s)%n",
              &count, &first, &last)) {
      folded += count;
      EXPECT_LE(first, last) << line;
    }
  }
  EXPECT_EQ(shown, 1u);
  EXPECT_EQ(shown + folded, inTrace);
}

// Each run gets a store of its own, because a second run on the same store would start with more
// levels unlocked and tell another story. The traces are compared byte for byte although the store
// paths differ, so nothing that depends on the path or on the console options may enter the trace.
TEST_F(AppTest, TheConsoleIsAViewThatLeavesTheTraceAsItIs) {
  TempDir dir;
  const Outcome quiet = Onslaught({"play", "--prefs", (dir / "q.db").string(), "--trace",
                                   (dir / "q.jsonl").string(), "--quiet"});
  ASSERT_EQ(quiet.code, app::kExitOk) << quiet.err;
  EXPECT_TRUE(quiet.out.empty());
  for (const char* log : {"all", "none"}) {
    const std::string name = std::string(log);
    const Outcome r = Onslaught({"play", "--prefs", (dir / (name + ".db")).string(), "--trace",
                                 (dir / (name + ".jsonl")).string(), "--log", log});
    ASSERT_EQ(r.code, app::kExitOk) << r.err;
    EXPECT_EQ(ReadFile(dir / (name + ".jsonl")), ReadFile(dir / "q.jsonl")) << log;
  }
  // This ties the quiet run to the default console as well, so all four console settings are shown
  // to give one trace.
  EXPECT_EQ(ReadFile(dir / "q.jsonl"), TheDefaultRun().trace);
}

// Which log lines each --log value shows, against the log records of the trace.
struct LogCase {
  // Passed to --log as it stands and also used as the test's name suffix, so it must be unique
  // among the cases and made only of letters, digits or underscores.
  std::string value;
  bool sdkLines;   // shows SDK lines
  bool gameLines;  // shows the game's lines (the touch warnings of the level player's input)
  bool everyLine;  // every log record, one line each
};

// AppTest is a plain fixture that takes no parameter, so the parameter interface is mixed in
// beside it for TEST_P to work.
class LogLinesTest : public AppTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(LogLinesTest, ChoosesTheLinesShown) {
  const LogCase& c = GetParam();
  TempDir dir;
  const Outcome r = Onslaught({"play", "--prefs", (dir / "p.db").string(), "--trace",
                               (dir / "t.jsonl").string(), "--log", c.value});
  ASSERT_EQ(r.code, app::kExitOk) << r.err;
  std::size_t lines = 0;
  std::size_t sdk = 0;
  std::size_t game = 0;
  for (const std::string& line : Progress(r.out)) {
    const std::optional<std::string> after = AfterStamp(line);
    if (!after) continue;
    std::string text;
    // A log line is recognised by its severity prefix, which is cut off so that the text can be
    // sorted by how it begins. Stamped lines without such a prefix, like "sdk: ..." or "level 10
    // completed", leave `text` empty and are not counted.
    for (const char* level : {"info: ", "warning: ", "error: "}) {
      if (after->starts_with(level)) text = after->substr(std::string(level).size());
    }
    if (text.empty()) continue;
    ++lines;
    if (text.starts_with("Kavaro")) ++sdk;
    if (text.starts_with("pointer touch count:")) ++game;
  }
  const std::size_t records = Lines(ReadFile(dir / "t.jsonl"), R"("kind":"log")").size();
  // With "all" nothing may be folded, so console lines and trace records match one to one. The
  // other values must stay short.
  if (c.everyLine) {
    EXPECT_EQ(lines, records);
  } else {
    EXPECT_LT(lines, 300u);
  }
  // Comparing the two booleans checks both directions: a kind that should be hidden fails the test
  // just as one that should be shown and is not.
  EXPECT_EQ(sdk > 0, c.sdkLines) << r.out;
  EXPECT_EQ(game > 0, c.gameLines) << r.out;
  // The SDK's story and the levels' results are not log lines: every value keeps them.
  EXPECT_NE(r.out.find("] sdk: consent answered: ads may be requested\n"), std::string::npos);
  EXPECT_NE(r.out.find("] level 10 completed"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Values, LogLinesTest,
                         ::testing::Values(LogCase{"all", true, true, true},
                                           LogCase{"sdk", true, false, false},
                                           LogCase{"game", false, true, false},
                                           LogCase{"none", false, false, false}),
                         [](const auto& info) { return info.param.value; });

TEST_F(AppTest, TheSummaryReportsStarsEarnedAndTheTimeLeftTheBestTimeIsMadeFrom) {
  const DefaultRun& d = TheDefaultRun();
  ASSERT_EQ(d.run.code, app::kExitOk);
  // On a new store every level's best time is the time left at its one completion.
  std::map<int, int> best;
  const std::string out = d.run.out;
  const std::string label = "  best times         ";
  const std::size_t bestRow = out.find(label);
  ASSERT_NE(bestRow, std::string::npos);
  // Takes the rest of the row, from after the label up to the newline. The label is 21 characters
  // long, so with the row at 100 and its newline at 180 this copies 59 characters starting at 121.
  std::istringstream row(
      out.substr(bestRow + label.size(), out.find('\n', bestRow) - bestRow - label.size()));
  for (std::string entry; std::getline(row, entry, ',');) {
    int level = 0;
    int seconds = 0;
    // The leading space in the format matches any amount of white space, including none, so the
    // first entry and those after a comma are read alike.
    if (std::sscanf(entry.c_str(), " level %d %d s", &level, &seconds) == 2) best[level] = seconds;
  }
  // The map is keyed by level, so ten entries mean ten different levels; an entry that could not
  // be read or that repeated a level would leave fewer.
  ASSERT_EQ(best.size(), 10u) << out;
  int levels = 0;
  for (const std::string& line : SplitLines(out)) {
    int level = 0;
    int left = 0;
    int stars = 0;
    if (!Reads(line,
               "  story              level %d completed, %d s left at completion (the best-time "
               "value), %d stars earned, 0 offers taken%n",
               &level, &left, &stars)) {
      continue;
    }
    ++levels;
    EXPECT_EQ(left, best[level]) << line;
    EXPECT_EQ(stars, 3) << line;  // the level-complete screen lights all three
  }
  EXPECT_EQ(levels, 10) << out;
}

TEST_F(AppTest, TheStoreIsNamedAndFreshRunsDependOnNoPast) {
  TempDir dir;
  const std::string prefs = (dir / "prefs.db").string();
  const Outcome first = Onslaught({"play", "--prefs", prefs});
  ASSERT_EQ(first.code, app::kExitOk) << first.err;
  // The first line describes the store as the run found it. This run goes on to unlock all the
  // levels, yet its line says 1; the ten show up only in the second run, which is also session 2.
  EXPECT_EQ(SplitLines(first.out).front(), "store " + prefs + ": 1 level unlocked, session 1");
  EXPECT_NE(first.out.find("  store              " + prefs + ": 1 level unlocked, session 1\n"),
            std::string::npos);
  const Outcome second = Onslaught({"play", "--prefs", prefs});
  EXPECT_EQ(SplitLines(second.out).front(), "store " + prefs + ": 10 levels unlocked, session 2");
  // Two fresh runs play the same story and leave no store behind.
  std::vector<std::string> traces;
  for (const char* name : {"a.jsonl", "b.jsonl"}) {
    const Outcome r = Onslaught({"play", "--fresh", "--trace", (dir / name).string()});
    ASSERT_EQ(r.code, app::kExitOk) << r.err;
    const std::string tail =
        "/prefs.db (--fresh: new, removed at the end): 1 level unlocked, session 1";
    const std::string head = SplitLines(r.out).front();
    // An ASSERT, because the folder is cut out by subtracting lengths: on a shorter head line the
    // unsigned subtraction would wrap around.
    ASSERT_TRUE(head.starts_with("store /") && head.ends_with(tail)) << head;
    // The head is "store " (6 characters), the folder, then `tail`, which starts at "/prefs.db".
    // For "store /tmp/x/prefs.db (--fresh..." this leaves "/tmp/x". The whole folder must be gone,
    // not only the store file in it.
    const fs::path folder = head.substr(6, head.size() - 6 - tail.size());
    EXPECT_FALSE(fs::exists(folder)) << folder;
    EXPECT_NE(r.out.find("  levels played      10 (completed 10"), std::string::npos);
    traces.push_back(ReadFile(dir / name));
  }
  EXPECT_EQ(traces[0], traces[1]);
  // A run on a named new store gives this trace too, so --fresh changes where the store lives and
  // nothing in the story.
  EXPECT_EQ(traces[0], TheDefaultRun().trace);
}

TEST_F(AppTest, ALevelIsChosenThroughTheMenusWhenUnlocked) {
  TempDir dir;
  const std::string prefs = (dir / "prefs.db").string();
  // The store is new, so only level 1 is open and level 3 must be refused. The same path is used
  // again below, which shows that the refusal does not spoil the store for a later run.
  const Outcome locked = Onslaught({"play", "--prefs", prefs, "--level", "3"});
  EXPECT_EQ(locked.code, app::kExitBadInput);
  EXPECT_EQ(locked.err,
            "onslaught: --level 3: level 3 is locked; 1 level is unlocked in the store " + prefs +
                " (give --unlock-all to unlock every level in the store)\n");
  EXPECT_FALSE(fs::exists(dir / "prefs.db-journal"));
  const Outcome r = Onslaught({"play", "--prefs", prefs, "--level", "3", "--unlock-all", "--trace",
                               (dir / "t.jsonl").string()});
  ASSERT_EQ(r.code, app::kExitOk) << r.err;
  const std::string t = ReadFile(dir / "t.jsonl");
  // From the splash through the menus, like a person, with the SDK starting as usual.
  std::size_t at = 0;
  for (const std::string& step :
       {std::string(R"("kind":"scene","step":"loaded","index":0,"name":"Splash")"),
        std::string(R"("kind":"consent","call":"CanRequestAds")"),
        std::string(R"("object":"Canvas/Play")"), std::string(R"("object":"Canvas/Story")"),
        std::string(R"("object":"Canvas/Scroll/Strip/Level3")"),
        std::string(R"("name":"Onslaught2Started")"),
        std::string(R"("name":"Onslaught2Completed")")}) {
    // Each search starts where the previous step was found, so the steps must appear in this
    // order; one that came only earlier in the trace fails. Level 3 is looked for as Onslaught2 in
    // the event names, one less than its number on the menu.
    at = t.find(step, at);
    ASSERT_NE(at, std::string::npos) << step;
  }
  EXPECT_EQ(Lines(t, R"(Completed","params")").size(), 2u);  // Firebase and ByteBrew, level 3 only
  EXPECT_NE(r.out.find("  levels played      1 (completed 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  stopped            the chosen level 3 completed at "), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("; --unlock-all: 10 levels unlocked now"), std::string::npos);
  EXPECT_EQ(Onslaught({"play", "--fresh", "--level", "2"}).err,
            "onslaught: --level 2: level 2 is locked; 1 level is unlocked in the new store of "
            "--fresh (give --unlock-all to unlock every level in the store)\n");
  // Now unlocked in the store, it is played without --unlock-all.
  EXPECT_EQ(Onslaught({"play", "--prefs", prefs, "--level", "3", "--quiet"}).code, app::kExitOk);
}

TEST_F(AppTest, ATimeBuyingPlayerGivesTheLevelUpAfterItsOffers) {
  struct Case {
    std::string world;
    int offers;
  };
  // Both players aim badly enough to fail level 1 and watch the videos offered. The first world
  // sets no limit and is expected to stop after 3 offers; the second sets the limit to 1, which
  // also exercises the singular "1 offer".
  for (const Case& c : {Case{R"({"player": {"watchesVideos": 1, "aimErrorDegrees": 20}})", 3},
                        Case{R"({"player": {"watchesVideos": 1, "aimErrorDegrees": 20, )"
                             R"("maxOffersPerLevel": 1}})",
                             1}}) {
    SCOPED_TRACE(c.world);
    TempDir dir;
    apptest::WriteFile(dir / "w.json", c.world);
    const Outcome r = Onslaught({"play", "--fresh", "--world", (dir / "w.json").string(), "--trace",
                                 (dir / "t.jsonl").string()});
    ASSERT_EQ(r.code, app::kExitOk) << r.err;
    const std::string t = ReadFile(dir / "t.jsonl");
    // An offer can be for time or for bullets. Only the sum is fixed, so the test does not depend
    // on how the offers divide between the two panels.
    EXPECT_EQ(Lines(t, R"("object":"Screens/TimeRewardedVideoPanel/Watch")").size() +
                  Lines(t, R"("object":"Screens/BulletRewardedVideoPanel/Watch")").size(),
              static_cast<std::size_t>(c.offers));
    const std::string offers = std::to_string(c.offers) + " offer" + (c.offers == 1 ? "" : "s");
    EXPECT_NE(r.out.find("  gave up            level 1 at GameController/Levels/Level1/"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("(took " + offers +
                         ", its limit player.maxOffersPerLevel, and "
                         "declined the next)\n"),
              std::string::npos)
        << r.out;
    bool story = false;
    for (const std::string& line : SplitLines(r.out)) {
      int left = 0;
      const std::string end = ", 0 stars earned, " + offers + " taken%n";
      // The level may end either way, and either is accepted. The format is put together at run
      // time from texts without a percent sign of their own, so %d and the closing %n remain its
      // only conversions and `left` the only value read.
      for (const char* how : {"time's up", "game over"}) {
        const std::string format =
            std::string("  story              level 1 failed: ") + how + ", %d s left" + end;
        story = story || Reads(line, format.c_str(), &left);
      }
    }
    EXPECT_TRUE(story) << r.out;
    EXPECT_NE(r.out.find("  stopped            autopilot idle for 20 s; gave up on level 1"),
              std::string::npos);
    EXPECT_EQ(Count(r.out, "] sdk: ad shown: rewarded from "), static_cast<std::size_t>(c.offers));
  }
}

TEST_F(AppTest, TheSdksStoryIsOnTheConsoleAndItsFiguresAgree) {
  TempDir dir;
  apptest::WriteFile(dir / "w.json", R"({"player": {"watchesVideos": 1, "aimErrorDegrees": 20}})");
  const Outcome r = Onslaught({"play", "--fresh", "--world", (dir / "w.json").string()});
  ASSERT_EQ(r.code, app::kExitOk) << r.err;
  EXPECT_NE(r.out.find("] sdk: consent answered: ads may be requested\n"), std::string::npos);
  EXPECT_NE(r.out.find("] sdk: remote configuration taken: AdsConfig from the server\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("] sdk: interstitial refused: session number too low (needed/this: 2/1)\n"),
            std::string::npos);
  // Every ad shown on the console adds up to the revenue line and the formats' figures.
  std::map<std::string, std::pair<int, double>> byFormat;
  double total = 0.0;
  for (const std::string& line : Progress(r.out)) {
    const std::optional<std::string> after = AfterStamp(line);
    char format[64] = {};
    double revenue = 0.0;
    // Each %*s skips one word along with the comma attached to it, leaving two values to store.
    // "sdk: ad shown: interstitial from AppLovinMAX, placement Default, 0.001200 USD" gives
    // "interstitial" and 0.0012. The width 63 leaves room for the terminating null in `format`.
    if (!after ||
        !Reads(*after, "sdk: ad shown: %63s from %*s placement %*s %lf USD%n", format, &revenue)) {
      continue;
    }
    // A format seen for the first time starts at zero impressions and 0.0 USD, because the map
    // value-initialises a new entry.
    auto& [count, usd] = byFormat[format];
    ++count;
    usd += revenue;
    total += revenue;
  }
  ASSERT_EQ(byFormat.size(), 2u) << r.out;  // the app-open ad and the rewarded videos
  for (const auto& [format, figures] : byFormat) {
    // The sums are printed to six decimals before they are compared, so tiny rounding errors from
    // adding doubles do not matter. The row stops after "fill " because the fill figures are not
    // checked here.
    const std::string row =
        fmt::format("{}: {} impression{}, {:.6f} USD, fill ", format, figures.first,
                    figures.first == 1 ? "" : "s", figures.second);
    EXPECT_NE(r.out.find(row), std::string::npos) << row << "\n" << r.out;
  }
  // The same total is expected twice: what the networks paid and what the SDK counted must both
  // equal the sum of the ads told on the console.
  EXPECT_NE(r.out.find(fmt::format("  ad revenue         {:.6f} USD paid by the networks (the "
                                   "SDK counted {:.6f} USD)",
                                   total, total)),
            std::string::npos)
      << r.out;
}

TEST_F(AppTest, AVideoThatDoesNotComeIsARefusalOnTheConsole) {
  TempDir dir;
  // Rewarded fill is set to 0 for both networks, so neither can supply the video. Other formats
  // are left alone, which is why one app-open ad is still shown and is the only ad counted at the
  // end.
  apptest::WriteFile(dir / "w.json",
                     R"({"player": {"watchesVideos": 1, "aimErrorDegrees": 20},
                         "max": {"formats": {"rewarded": {"fill": 0}}},
                         "admob": {"formats": {"rewarded": {"fill": 0}}}})");
  const Outcome r = Onslaught({"play", "--fresh", "--world", (dir / "w.json").string()});
  ASSERT_EQ(r.code, app::kExitOk) << r.err;
  EXPECT_EQ(Count(r.out,
                  "] sdk: rewarded video refused: no ad available (toast \"Rewarded Videos "
                  "are Not Available. Check your internet connection.\")\n"),
            2u)
      << r.out;
  EXPECT_NE(r.out.find("  ad formats         appOpen: 1 impression, 0.002100 USD, fill 1 of 1 "
                       "loads (100%)\n"),
            std::string::npos);
  EXPECT_EQ(Count(r.out, "] sdk: ad shown: "), 1u);
}

// With interstitials from the first session, each level end shows one, or tells why not.
TEST_F(AppTest, EachInterstitialOrItsRefusalIsOnTheConsole) {
  nlohmann::ordered_json config = sdktest::ShippedAdsConfig();
  // A --fresh run is always session 1, and the shipped setting refuses interstitials there, as the
  // "needed/this: 2/1" line in an earlier test shows. Lowering the threshold lets the level end
  // reach the ad request itself.
  config["Default"]["Inter"]["StartFromSession"] = 1;
  // The nested braces build the object {"formats": {"interstitial": {"fill": 0}}}. It is given to
  // both networks, since a fill from either one would show an ad instead of the refusal.
  const nlohmann::ordered_json noFill = {{"formats", {{"interstitial", {{"fill", 0}}}}}};
  const std::vector<std::pair<std::string, std::string>> cases = {
      {sdktest::WorldWith(nlohmann::ordered_json::object(), config.dump()),
       "sdk: ad shown: interstitial from AppLovinMAX, placement Default, 0.001200 USD"},
      {sdktest::WorldWith({{"max", noFill}, {"admob", noFill}}, config.dump()),
       "sdk: interstitial refused: no ad available"}};
  for (const auto& [world, told] : cases) {
    SCOPED_TRACE(told);
    TempDir dir;
    apptest::WriteFile(dir / "w.json", world);
    const Outcome r =
        Onslaught({"play", "--fresh", "--level", "1", "--world", (dir / "w.json").string()});
    ASSERT_EQ(r.code, app::kExitOk) << r.err;
    // After the level's result, before the launch stops on it.
    const std::size_t result = r.out.find("] level 1 completed");
    const std::size_t line = r.out.find("] " + told + "\n");
    ASSERT_NE(line, std::string::npos) << r.out;
    // If the level's result were not on the console, `result` would be npos, the largest value,
    // and this comparison would fail, so it checks presence as well as order.
    EXPECT_LT(result, line);
    EXPECT_LT(line, r.out.find("] stopped: the chosen level 1 completed"));
  }
}

// However consent ends, the console tells it once.
TEST_F(AppTest, TheConsentOutcomeIsOnTheConsole) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"consent": {"canRequestAds": false}})", "consent answered: ads may not be requested"},
      {R"({"consent": {"update": "never"}})", "consent fail-safe"},
      {R"({"connectivity": [{"at": 0, "reachability": "none"}, {"at": 40, "reachability": "wifi"}]})",
       "consent skipped: offline"}};
  for (const auto& [world, told] : cases) {
    SCOPED_TRACE(world);
    TempDir dir;
    apptest::WriteFile(dir / "w.json", world);
    const Outcome r =
        Onslaught({"play", "--fresh", "--level", "1", "--world", (dir / "w.json").string()});
    ASSERT_EQ(r.code, app::kExitOk) << r.err;
    // Counting the bare prefix catches a second outcome of any wording; the next check pins down
    // which outcome it was.
    EXPECT_EQ(Count(r.out, "] sdk: consent "), 1u) << r.out;
    EXPECT_NE(r.out.find("] sdk: " + told + "\n"), std::string::npos) << r.out;
  }
}

// What a newcomer types first, and slips of the fingers.
TEST_F(AppTest, TheCommandHelpsANewcomer) {
  TempDir dir;
  // The folder has to exist, since the refusal under test is for a --prefs path that names a
  // directory.
  fs::create_directories(dir / "folder");
  struct Case {
    std::vector<std::string> args;
    std::string out;  // a part of stdout
    std::string err;  // all of stderr
  };
  const std::vector<Case> cases = {
      {{}, "Subcommands:\n  play ", ""},
      {{"paly"},
       "",
       "onslaught: no command \"paly\"; did you mean play? (commands: play, window, sim)\n"},
      {{"play", "--seeed", "3"},
       "",
       "onslaught: --seeed: no such option of play; did you mean --seed?\n"},
      {{"play", "--lvel=3"},
       "",
       "onslaught: --lvel: no such option of play; did you mean --level?\n"},
      {{"play", "--xyzzy"},
       "",
       "onslaught: --xyzzy: no such option of play (see onslaught play --help)\n"},
      {{"play", "--prefs", (dir / "folder").string()},
       "",
       "onslaught: --prefs: " + (dir / "folder").string() +
           " is a folder; name the store file inside it (for example " +
           (dir / "folder" / "prefs.db").string() + ")\n"},
      {{"play", "--fresh", "--prefs", (dir / "p.db").string()},
       "",
       "onslaught: --fresh: runs on a new store of its own, so --prefs cannot be given with it\n"},
      {{"play", "--level", "11"},
       "",
       "onslaught: --level: expected a whole number from 1 to 10, got \"11\"\n"},
      {{"play", "--fresh", "--level", "2", "--no-autopilot"},
       "",
       "onslaught: --level: the story player picks the level, so --no-autopilot cannot be given "
       "with it (give --scene GamePlay to start in the level instead)\n"},
      {{"play", "--log", "everything"},
       "",
       "onslaught: --log: expected sdk, game, all or none, got \"everything\"\n"},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const std::string& a : c.args) label += a + " ";
    SCOPED_TRACE(label);
    const Outcome r = Onslaught(c.args);
    // Every case ends with this code, including the one without arguments, which prints the list
    // of subcommands on stdout.
    EXPECT_EQ(r.code, app::kExitBadInput);
    EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    // Stderr is compared whole, so an extra message fails the case as surely as a changed one.
    EXPECT_EQ(r.err, c.err);
  }
  // The refused pair of --fresh and --prefs must be turned down before a store is created at the
  // given path.
  EXPECT_FALSE(fs::exists(dir / "p.db"));
}

}  // namespace
