#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/input_error.h"
#include "app/play.h"
#include "app/script/script_error.h"
#include "engine/content/content.h"
#include "engine/prefs/preferences_store.h"
#include "platform/world/data_error.h"

namespace app {

namespace {

struct PlayArgs {
  std::string world;
  std::string content;
  std::string script;
  std::string trace;
  std::string prefs;
  uint64_t seed = 1;
  std::string scene;
  std::optional<int> level;
  std::optional<double> transformEvery;
  std::vector<std::string> until;
  int launches = 1;
  double frameTime = 1.0 / 60.0;
  double limit = LaunchOptions::kDefaultTimeLimit;
  bool noAutopilot = false;
  bool quiet = false;
};

void AddPlay(CLI::App& cli, PlayArgs& a) {
  CLI::App* play = cli.add_subcommand("play", "Run launches of the game in the simulated world");
  play->add_option("--world", a.world, "World file (JSON); default: the embedded default world");
  play->add_option("--content", a.content, "Content folder; default: the embedded content");
  play->add_option("--script", a.script, "Input script to play (see docs/script.md)");
  play->add_option("--trace", a.trace, "Write the trace (JSON lines) to this file");
  play->add_option("--prefs", a.prefs,
                   "Preferences store file; default: $XDG_DATA_HOME/onslaught/prefs.db or "
                   "~/.local/share/onslaught/prefs.db");
  play->add_option("--seed", a.seed, "Random seed of the first launch (launch n: seed + n - 1)")
      ->capture_default_str();
  play->add_option("--scene", a.scene, "Start scene, by name or build index; default: 0");
  play->add_option("--level", a.level, "Story level the scene navigator carries (1-based)")
      ->check(CLI::PositiveNumber);
  play->add_option("--until", a.until, "Stop condition, repeatable: scene:NAME, time:SECONDS, quit")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  play->add_option("--launches", a.launches, "Launches in a row on one preferences store")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  play->add_option("--frame-time", a.frameTime, "Simulated seconds per frame (default 1/60)")
      ->check(CLI::Range(1e-6, 1.0));
  play->add_option("--limit", a.limit, "Safety limit of simulated seconds per launch")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  play->add_option("--transform-every", a.transformEvery,
                   "Seconds between `transform` trace records (default: when they change)");
  play->add_flag("--no-autopilot", a.noAutopilot, "Do not let the autopilot play");
  play->add_flag("--quiet", a.quiet, "Print nothing on stdout (no progress, no summary)");
}

int Play(const PlayArgs& a, std::ostream& out, std::ostream& err) {
  PlayOptions o;
  if (!a.world.empty()) o.world = a.world;
  if (!a.content.empty()) o.content = a.content;
  if (!a.script.empty()) o.script = a.script;
  if (!a.trace.empty()) o.trace = a.trace;
  o.prefs = a.prefs.empty() ? DefaultPrefsFile() : std::filesystem::path(a.prefs);
  o.launch.seed = a.seed;
  o.launch.startScene = a.scene;
  o.launch.level = a.level;
  o.launch.transformEvery = a.transformEvery;
  for (const std::string& u : a.until) o.launch.until.push_back(StopCondition::Parse(u));
  o.launch.frameTime = a.frameTime;
  o.launch.timeLimit = a.limit;
  o.launch.autopilot = !a.noAutopilot;
  o.launches = a.launches;
  const PlaySummary summary = app::Play(o, a.quiet ? nullptr : &out);
  if (!a.quiet) out << summary.Format();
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
    err << "onslaught: " << e.what() << '\n';
    return kExitBadInput;
  }
  try {
    if (cli.got_subcommand("play")) return Play(play, out, err);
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
