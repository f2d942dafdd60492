/*
 * Turns the command line into a run of the play, window or sim subcommand, and the outcome into an
 * exit code. RunCommandLine registers the subcommands, looks for misspelt words, lets CLI11 parse
 * the rest and then dispatches. The play options arrive as raw text, which Play converts and
 * checks before it starts the launches. Problems with the input travel up as exceptions and are
 * printed in one place as a line on the error stream. Main adds only the process side: the signal
 * setting, the arguments and the standard streams.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <iostream>
#include <limits>

#include "app/launch/input_error.h"
#include "app/launch/play.h"
#include "app/launch/whole_number.h"
#include "app/script/script_error.h"
#include "app/sim/sim_cli.h"
#include "app/spelling.h"
#include "app/window/window_command.h"
#include "engine/content/content.h"
#include "engine/prefs/preferences_store.h"
#include "engine/text/shown_text.h"
#include "platform/core/data_error.h"

namespace app {

namespace {

// The play options as typed. Numbers stay text here so that Play can refuse a bad one with its own
// message. An empty string does not tell an option left out from one given an empty value, so Play
// asks the parser's count() where that matters.
struct PlayArgs {
  std::string world;
  std::string content;
  std::string script;
  std::string trace;
  std::string prefs;
  std::string seed = "1";
  std::string scene;
  std::string level;
  std::string transformEvery;
  std::vector<std::string> until;
  std::string launches = "1";
  std::string frameTime;
  std::string limit;
  std::string log;
  std::string wallLimit;
  bool noAutopilot = false;
  bool quiet = false;
  bool fresh = false;
  bool unlockAll = false;
};

// Within int's range, so the number of launches can be cast to int in Play without loss.
constexpr int kMaxLaunches = 1000000;
constexpr uint64_t kStoryLevels = 10;

// A message line for the terminal. The readers show outside text escaped and cut themselves; a
// message that still holds control bytes or bytes that are not UTF-8, or is very long, is shown
// escaped and cut as a whole, so no outside text reaches the terminal raw.
constexpr std::size_t kMessageChars = 2000;
std::string Printable(const std::string& message) {
  const bool plain = message.size() <= kMessageChars && !engine::FirstInvalidUtf8(message) &&
                     std::none_of(message.begin(), message.end(), [](char c) {
                       // The cast is needed where char is signed: the UTF-8 bytes of é, 0xC3 and
                       // 0xA9, would read as -61 and -87 and pass for control bytes. A line break
                       // counts as a control byte too, so a message of several lines goes through
                       // ShownText.
                       return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
                     });
  return plain ? message : engine::ShownText(message, kMessageChars);
}

// The options are bound to the fields of `a` by reference and filled in during the parse, so `a`
// must still be alive then and must not be moved in between.
void AddPlay(CLI::App& cli, PlayArgs& a) {
  CLI::App* play = cli.add_subcommand("play", "Run launches of the game in the simulated world");
  play->add_option("--world", a.world, "World file (JSON); default: the embedded default world");
  play->add_option("--content", a.content, "Content folder; default: the embedded content");
  play->add_option("--script", a.script, "Input script to play (see docs/script.md)");
  play->add_option("--trace", a.trace, "Write the trace (JSON lines) to this file");
  play->add_option("--prefs", a.prefs,
                   "Preferences store file; default: $XDG_DATA_HOME/onslaught/prefs.db or "
                   "~/.local/share/onslaught/prefs.db");
  // capture_default_str copies the value the field holds at this moment into the help text, so the
  // "1" in PlayArgs is the one place where the default is set.
  play->add_option("--seed", a.seed,
                   "Random seed of the first launch, 0 to 2^64-1 (launch n: seed + n - 1)")
      ->capture_default_str();
  play->add_option("--scene", a.scene, "Start scene, by name or build index; default: 0");
  play->add_option("--level", a.level,
                   "Story level to play, 1 to 10: the player goes through the menus, picks it, "
                   "plays it and stops on its result (with --scene: the level the scene "
                   "navigator carries)");
  play->add_flag("--unlock-all", a.unlockAll,
                 "Unlock every story level in the store before playing (as the game's unlock)");
  play->add_flag("--fresh", a.fresh,
                 "Run on a new empty store in a temporary folder, removed afterwards");
  play->add_option("--log", a.log,
                   "Log lines on the console: sdk, game, all or none (default: warnings and "
                   "errors, repeats folded)");
  // A vector option would otherwise take the words that follow it as further values. With
  // expected(1) each --until takes one value, and TakeAll collects those of repeated options
  // instead of keeping just one.
  play->add_option("--until", a.until, "Stop condition, repeatable: scene:NAME, time:SECONDS, quit")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  play->add_option("--launches", a.launches, "Launches in a row on one preferences store")
      ->capture_default_str();
  play->add_option("--frame-time", a.frameTime,
                   "Simulated seconds per frame, 0.0001 to 1 (default 1/60)");
  play->add_option("--limit", a.limit,
                   "Safety limit of simulated seconds per launch (default 1800)");
  play->add_option("--wall-limit", a.wallLimit,
                   "Safety limit of wall-clock seconds per launch (default 600)");
  play->add_option("--transform-every", a.transformEvery,
                   "Seconds between `transform` trace records (default: when they change)");
  play->add_flag("--no-autopilot", a.noAutopilot, "Do not let the autopilot play");
  play->add_flag("--quiet", a.quiet, "Print nothing on stdout (no progress, no summary)");
}

// A number of seconds (the caller checks its range).
double Seconds(std::string_view option, const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be the number: for "1.5s" the conversion stops at the s, so p is not the
  // end and the text is refused. from_chars also reads "inf" and "nan", which is why the value
  // must be finite. Zero and negative numbers pass.
  if (text.empty() || ec != std::errc() || p != end || !std::isfinite(value)) {
    throw InputError(std::string(option) + ": expected a number of seconds, got " +
                     engine::ShownText(text));
  }
  return value;
}

// A file or folder option given on the command line: it must name something.
std::optional<std::filesystem::path> PathOption(const CLI::App& play, const std::string& option,
                                                const std::string& value) {
  // The count tells an option left out, which gives no path, from one typed with an empty value,
  // which is an error.
  if (play.count(option) == 0) return std::nullopt;
  if (value.empty()) throw InputError(option + ": expected a path, got an empty value");
  return std::filesystem::path(value);
}

// Converts and checks every option before app::Play is called, so a bad value throws while no
// launch has begun. Afterwards it turns the summary into messages and an exit code.
int Play(const CLI::App& play, const PlayArgs& a, std::ostream& out, std::ostream& err) {
  PlayOptions o;
  o.world = PathOption(play, "--world", a.world);
  o.content = PathOption(play, "--content", a.content);
  o.script = PathOption(play, "--script", a.script);
  o.trace = PathOption(play, "--trace", a.trace);
  o.prefs = PathOption(play, "--prefs", a.prefs);
  o.fresh = a.fresh;
  if (o.fresh && o.prefs) {
    throw InputError("--fresh: runs on a new store of its own, so --prefs cannot be given with it");
  }
  // Filled in only after the check above: set earlier, the default path would look like a --prefs
  // given together with --fresh. For a fresh run the path stays unset.
  if (!o.prefs && !o.fresh) o.prefs = DefaultPrefsFile();
  o.unlockAll = a.unlockAll;
  // Here and below, an option that was not given leaves the field at the default PlayOptions
  // brings along.
  if (play.count("--log") > 0) o.logLines = ParseLogLines(a.log);
  o.launch.seed = WholeNumber("--seed", a.seed, 0, std::numeric_limits<uint64_t>::max());
  o.launch.startScene = a.scene;
  if (play.count("--level") > 0) {
    // With a start scene the level is the navigator's, as the content numbers its levels (the
    // city street is level 11); else the player picks a story level in the menus.
    if (play.count("--scene") > 0) {
      // The upper bound is int's own maximum, so a level within it survives the cast.
      o.launch.level = static_cast<int>(WholeNumber(
          "--level", a.level, 1, static_cast<uint64_t>(std::numeric_limits<int>::max())));
    } else {
      o.launch.chosenLevel = static_cast<int>(WholeNumber("--level", a.level, 1, kStoryLevels));
    }
  }
  if (play.count("--transform-every") > 0) {
    const double every = Seconds("--transform-every", a.transformEvery);
    // Seconds accepts zero and negative numbers, so an interval has to be checked here.
    if (every <= 0.0) {
      throw InputError("--transform-every: expected a number of seconds above 0, got " +
                       engine::ShownText(a.transformEvery));
    }
    o.launch.transformEvery = every;
  }
  for (const std::string& u : a.until) o.launch.until.push_back(StopCondition::Parse(u));
  if (play.count("--frame-time") > 0) o.launch.frameTime = Seconds("--frame-time", a.frameTime);
  if (play.count("--limit") > 0) o.launch.timeLimit = Seconds("--limit", a.limit);
  if (play.count("--wall-limit") > 0) o.launch.wallLimit = Seconds("--wall-limit", a.wallLimit);
  o.launch.autopilot = !a.noAutopilot;
  o.launches = static_cast<int>(WholeNumber("--launches", a.launches, 1, kMaxLaunches));
  // The qualified name means the function declared in app itself, not this one. With --quiet it
  // gets no stream for progress and the summary is left out, but the failures below still go to
  // `err`.
  const PlaySummary summary = app::Play(o, a.quiet ? nullptr : &out);
  if (!a.quiet) out << summary.Format();
  // Printed before the exit code is settled, so that no failure hides another: with a broken trace
  // and 2 lost writes, both lines appear and the code is kExitLostWrites.
  if (!summary.traceFailure.empty()) {
    err << "onslaught: the trace is incomplete: " << summary.traceFailure << '\n';
  }
  if (summary.lostWrites > 0) {
    err << "onslaught: " << summary.lostWrites << " write" << (summary.lostWrites == 1 ? "" : "s")
        << " to the preferences store failed, so progress was not saved: " << summary.lostWrite
        << '\n';
    return kExitLostWrites;
  }
  // Lost writes rank above a broken trace, and a broken trace above a missed goal, which is
  // therefore reported only when neither of the others happened.
  if (!summary.traceFailure.empty()) return kExitTraceFailed;
  if (summary.firstMissedGoal) {
    err << "onslaught: launch " << summary.firstMissedGoal->first
        << " stopped before any --until condition held: " << summary.firstMissedGoal->second
        << '\n';
    return kExitNoGoal;
  }
  return kExitOk;
}

// A subcommand or option nobody has: what was typed, with the nearest known spelling.
std::optional<std::string> Misspelt(CLI::App& cli, const std::vector<std::string>& args) {
  // `args` must not be empty; RunCommandLine returns before this call when it is.
  const std::string& first = args.front();
  if (first.starts_with("-")) return std::nullopt;  // --help and the like: the parser's own
  std::vector<std::string> commands;
  // With an empty filter get_subcommands returns the subcommands that are defined. Without an
  // argument it would return the parsed ones, and nothing has been parsed yet.
  for (const CLI::App* sub : cli.get_subcommands({})) commands.push_back(sub->get_name());
  CLI::App* command = nullptr;
  for (CLI::App* sub : cli.get_subcommands({})) {
    if (sub->get_name() == first) command = sub;
  }
  if (command == nullptr) {
    std::string list;
    for (const std::string& c : commands) list += (list.empty() ? "" : ", ") + c;
    const std::optional<std::string> near = NearestSpelling(first, commands);
    return "no command " + engine::ShownText(first) +
           (near ? "; did you mean " + *near + "?" : "") + " (commands: " + list + ")";
  }
  // CLI11 gives long names without their dashes, so the typed option is stripped of its own before
  // the two are compared.
  std::vector<std::string> names;
  for (const CLI::Option* o : command->get_options()) {
    for (const std::string& n : o->get_lnames()) names.push_back(n);
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // By convention, what follows a bare -- is not an option, so the search ends there.
    if (a == "--") break;
    if (!a.starts_with("--") || a.size() == 2) continue;
    // Cuts off the dashes and any value: in "--seed=5" the = is at index 6, so 6 - 2 = 4
    // characters from index 2 give "seed". Without an = the rest of the word is taken.
    const std::string name =
        a.substr(2, a.find('=') == std::string::npos ? std::string::npos : a.find('=') - 2);
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    const std::optional<std::string> near = NearestSpelling(name, names);
    // A name made of these characters can be echoed as typed; one with other characters goes
    // through ShownText first.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
             c == '-' || c == '_';
    });
    return (plain ? "--" + name : engine::ShownText("--" + name)) + ": no such option of " +
           command->get_name() +
           (near ? "; did you mean --" + *near + "?"
                 : " (see onslaught " + command->get_name() + " --help)");
  }
  return std::nullopt;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App cli("Onslaught: the game on its simulated phone", "onslaught");
  // Exactly one subcommand: the parser refuses a line with none or with several.
  cli.require_subcommand(1);
  PlayArgs play;
  AddPlay(cli, play);
  // Play asks this object which options were given. It belongs to `cli`, so it must not be used
  // after `cli` is gone.
  const CLI::App* playCommand = cli.get_subcommand("play");
  WindowArgs window;
  AddWindowCommand(cli, window);
  sim::SimArgs simArgs;
  sim::AddSimCommand(cli, simArgs);
  // A bare call gets the help text but still counts as bad input, unlike an explicit --help, which
  // ends in kExitOk.
  if (args.empty()) {
    out << cli.help();
    return kExitBadInput;
  }
  // Must come after the subcommands are added, since it takes the known names from `cli`, and
  // before the parse, whose own error would otherwise come first and without these suggestions.
  if (std::optional<std::string> slip = Misspelt(cli, args)) {
    err << "onslaught: " << *slip << '\n';
    return kExitBadInput;
  }
  // The parser takes the first entry for the program's name, so one is put in front. The other
  // pointers borrow from `args`, which stays unchanged during the parse.
  std::vector<const char*> argv;
  argv.push_back("onslaught");
  for (const std::string& s : args) argv.push_back(s.c_str());
  try {
    // Help requests arrive as exceptions as well. Their types derive from ParseError, so their
    // handlers have to stand before that one, or --help would end as bad input.
    cli.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    out << cli.help();
    return kExitOk;
  } catch (const CLI::CallForAllHelp&) {
    out << cli.help("", CLI::AppFormatMode::All);
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    // The parser's message may quote what was typed: show odd bytes escaped and a long one cut.
    const std::string message = e.what();
    const bool plain = message.size() <= 300 && !engine::FirstInvalidUtf8(message) &&
                       std::none_of(message.begin(), message.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    err << "onslaught: " << (plain ? message : engine::ShownText(message, 300)) << '\n';
    return kExitBadInput;
  }
  try {
    if (cli.got_subcommand("play")) return Play(*playCommand, play, out, err);
    if (cli.got_subcommand("window")) {
      return RunWindowCommand(*cli.get_subcommand("window"), window, out, err);
    }
    if (cli.got_subcommand("sim")) {
      return sim::RunSimCommand(*cli.get_subcommand("sim"), simArgs, out, err);
    }
  } catch (const engine::ContentError& e) {
    err << "onslaught: " << Printable(e.what()) << '\n';
    return kExitBadInput;
  } catch (const platform::DataError& e) {
    err << "onslaught: " << Printable(e.what()) << '\n';
    return kExitBadInput;
  } catch (const ScriptError& e) {
    err << "onslaught: " << Printable(e.what()) << '\n';
    return kExitBadInput;
  } catch (const InputError& e) {
    err << "onslaught: " << Printable(e.what()) << '\n';
    return kExitBadInput;
  } catch (const engine::PreferencesError& e) {
    err << "onslaught: " << Printable(e.what()) << '\n';
    return kExitBadInput;
  } catch (const std::exception& e) {
    // Handlers are tried in order, so this general one has to stay last. What gets here is none of
    // the input errors named above, hence the different wording and kExitFailure.
    err << "onslaught: internal error: " << Printable(e.what()) << '\n';
    return kExitFailure;
  }
  // Reached only when none of the three names matched.
  return kExitOk;
}

int Main(int argc, char** argv) {
  // Past a file-size limit (ulimit -f) the kernel would end the process with SIGXFSZ in the
  // middle of a write, before any summary; ignored, the write fails with EFBIG and is reported
  // like a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  // Leaves out argv[0], because RunCommandLine puts a fixed program name in its place.
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return RunCommandLine(args, std::cout, std::cerr);
}

}  // namespace app
