#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>

#include "app/input_error.h"
#include "app/play.h"
#include "app/script/script_error.h"
#include "app/sim/sim_cli.h"
#include "engine/content/content.h"
#include "engine/prefs/preferences_store.h"
#include "engine/text/shown_text.h"
#include "platform/world/data_error.h"

namespace app {

namespace {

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
  bool noAutopilot = false;
  bool quiet = false;
};

constexpr int kMaxLaunches = 1000000;

void AddPlay(CLI::App& cli, PlayArgs& a) {
  CLI::App* play = cli.add_subcommand("play", "Run launches of the game in the simulated world");
  play->add_option("--world", a.world, "World file (JSON); default: the embedded default world");
  play->add_option("--content", a.content, "Content folder; default: the embedded content");
  play->add_option("--script", a.script, "Input script to play (see docs/script.md)");
  play->add_option("--trace", a.trace, "Write the trace (JSON lines) to this file");
  play->add_option("--prefs", a.prefs,
                   "Preferences store file; default: $XDG_DATA_HOME/onslaught/prefs.db or "
                   "~/.local/share/onslaught/prefs.db");
  play->add_option("--seed", a.seed,
                   "Random seed of the first launch, 0 to 2^64-1 (launch n: seed + n - 1)")
      ->capture_default_str();
  play->add_option("--scene", a.scene, "Start scene, by name or build index; default: 0");
  play->add_option("--level", a.level, "Story level the scene navigator carries (1-based)");
  play->add_option("--until", a.until, "Stop condition, repeatable: scene:NAME, time:SECONDS, quit")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  play->add_option("--launches", a.launches, "Launches in a row on one preferences store")
      ->capture_default_str();
  play->add_option("--frame-time", a.frameTime, "Simulated seconds per frame (default 1/60)");
  play->add_option("--limit", a.limit,
                   "Safety limit of simulated seconds per launch (default 1800)");
  play->add_option("--transform-every", a.transformEvery,
                   "Seconds between `transform` trace records (default: when they change)");
  play->add_flag("--no-autopilot", a.noAutopilot, "Do not let the autopilot play");
  play->add_flag("--quiet", a.quiet, "Print nothing on stdout (no progress, no summary)");
}

// A whole number from `min` to `max` written in decimal digits only (no sign, no spaces).
uint64_t WholeNumber(std::string_view option, const std::string& text, uint64_t min, uint64_t max) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(),
                                                   [](char c) { return c >= '0' && c <= '9'; });
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  if (!digits || ec != std::errc() || p != end || value < min || value > max) {
    throw InputError(std::string(option) + ": expected a whole number from " + std::to_string(min) +
                     " to " + std::to_string(max) + ", got " + engine::ShownText(text));
  }
  return value;
}

// A number of seconds (the caller checks its range).
double Seconds(std::string_view option, const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || p != end || !std::isfinite(value)) {
    throw InputError(std::string(option) + ": expected a number of seconds, got " +
                     engine::ShownText(text));
  }
  return value;
}

// A file or folder option given on the command line: it must name something.
std::optional<std::filesystem::path> PathOption(const CLI::App& play, const std::string& option,
                                                const std::string& value) {
  if (play.count(option) == 0) return std::nullopt;
  if (value.empty()) throw InputError(option + ": expected a path, got an empty value");
  return std::filesystem::path(value);
}

int Play(const CLI::App& play, const PlayArgs& a, std::ostream& out, std::ostream& err) {
  PlayOptions o;
  o.world = PathOption(play, "--world", a.world);
  o.content = PathOption(play, "--content", a.content);
  o.script = PathOption(play, "--script", a.script);
  o.trace = PathOption(play, "--trace", a.trace);
  o.prefs = PathOption(play, "--prefs", a.prefs);
  if (!o.prefs) o.prefs = DefaultPrefsFile();
  o.launch.seed = WholeNumber("--seed", a.seed, 0, std::numeric_limits<uint64_t>::max());
  o.launch.startScene = a.scene;
  if (play.count("--level") > 0) {
    o.launch.level = static_cast<int>(
        WholeNumber("--level", a.level, 1, static_cast<uint64_t>(std::numeric_limits<int>::max())));
  }
  if (play.count("--transform-every") > 0) {
    const double every = Seconds("--transform-every", a.transformEvery);
    if (every <= 0.0) {
      throw InputError("--transform-every: expected a number of seconds above 0, got " +
                       engine::ShownText(a.transformEvery));
    }
    o.launch.transformEvery = every;
  }
  for (const std::string& u : a.until) o.launch.until.push_back(StopCondition::Parse(u));
  if (play.count("--frame-time") > 0) o.launch.frameTime = Seconds("--frame-time", a.frameTime);
  if (play.count("--limit") > 0) o.launch.timeLimit = Seconds("--limit", a.limit);
  o.launch.autopilot = !a.noAutopilot;
  o.launches = static_cast<int>(WholeNumber("--launches", a.launches, 1, kMaxLaunches));
  const PlaySummary summary = app::Play(o, a.quiet ? nullptr : &out);
  if (!a.quiet) out << summary.Format();
  if (summary.lostWrites > 0) {
    err << "onslaught: " << summary.lostWrites << " write" << (summary.lostWrites == 1 ? "" : "s")
        << " to the preferences store failed, so progress was not saved: " << summary.lostWrite
        << '\n';
    return kExitLostWrites;
  }
  if (!summary.reachedGoal()) {
    for (std::size_t i = 0; i < summary.launches.size(); ++i) {
      const LaunchResult& r = summary.launches[i];
      if (!r.reachedGoal) {
        err << "onslaught: launch " << i + 1
            << " stopped before any --until condition held: " << r.description << '\n';
        break;
      }
    }
    return kExitNoGoal;
  }
  return kExitOk;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App cli("Onslaught: the game on its simulated phone", "onslaught");
  cli.require_subcommand(1);
  PlayArgs play;
  AddPlay(cli, play);
  const CLI::App* playCommand = cli.get_subcommand("play");
  sim::SimArgs simArgs;
  sim::AddSimCommand(cli, simArgs);
  std::vector<const char*> argv;
  argv.push_back("onslaught");
  for (const std::string& s : args) argv.push_back(s.c_str());
  try {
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
    if (cli.got_subcommand("sim")) {
      return sim::RunSimCommand(*cli.get_subcommand("sim"), simArgs, out, err);
    }
  } catch (const engine::ContentError& e) {
    err << "onslaught: " << e.what() << '\n';
    return kExitBadInput;
  } catch (const platform::DataError& e) {
    err << "onslaught: " << e.what() << '\n';
    return kExitBadInput;
  } catch (const ScriptError& e) {
    err << "onslaught: " << e.what() << '\n';
    return kExitBadInput;
  } catch (const InputError& e) {
    err << "onslaught: " << e.what() << '\n';
    return kExitBadInput;
  } catch (const engine::PreferencesError& e) {
    err << "onslaught: " << e.what() << '\n';
    return kExitBadInput;
  } catch (const std::exception& e) {
    err << "onslaught: internal error: " << e.what() << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

int Main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return RunCommandLine(args, std::cout, std::cerr);
}

}  // namespace app
