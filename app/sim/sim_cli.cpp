/*
 * Declares the sim subcommand's options and turns their typed text into SimOptions for RunSim.
 * AddSimCommand binds the options to a SimArgs as plain strings; after parsing, RunSimCommand asks
 * the parser which options were given, converts those and leaves the rest unset so that RunSim can
 * apply its defaults.
 */
#include "app/sim/sim_cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <limits>

#include "app/launch/input_error.h"
#include "app/launch/whole_number.h"
#include "app/sim/sim_command.h"
#include "engine/text/shown_text.h"

namespace app::sim {

// The parser keeps references to the fields of a, so it must outlive the parsing.
void AddSimCommand(CLI::App& cli, SimArgs& a) {
  CLI::App* sim = cli.add_subcommand(
      "sim", "Play a population of players over days, on every core and across MPI ranks");
  sim->add_option("--population", a.population,
                  "Population file (JSON, docs/sim.md); default: the shipped population");
  sim->add_option("--players", a.players, "Players (default: the population's count)");
  sim->add_option("--days", a.days, "Days from install (default: the population's)");
  sim->add_option("--seed", a.seed, "The run's seed, 0 to 2^64-1 (default 1)");
  sim->add_option("--jobs", a.jobs, "Worker threads (default: every core)");
  // Each --variant takes exactly one value, and TakeAll keeps the values of all repetitions in the
  // order typed, which becomes the variant order of the run.
  sim->add_option("--variant", a.variants,
                  "NAME=FILE: a remote configuration to play the population under, repeatable")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  sim->add_option("--out", a.out, "Folder for results.db, csv/ and report.html");
  sim->add_option("--resume", a.resume, "Finish the interrupted run in this folder");
  sim->add_option("--summary", a.summary, "Print the headline table of the run in this folder");
  sim->add_flag("--quiet", a.quiet, "No progress line and no closing table");
}

// The names passed to count must match those declared in AddSimCommand; CLI11 throws for an option
// it does not know.
int RunSimCommand(const CLI::App& sim, const SimArgs& a, std::ostream& out, std::ostream& err) {
  SimOptions o;
  auto path = [&](const char* option,
                  const std::string& value) -> std::optional<std::filesystem::path> {
    // Presence is judged by count, not by the text, so an option given with an empty value is
    // refused instead of passing for one left out.
    if (sim.count(option) == 0) return std::nullopt;
    if (value.empty())
      throw InputError(std::string(option) + ": expected a path, got an empty value");
    return std::filesystem::path(value);
  };
  constexpr auto kMaxInt = static_cast<uint64_t>(std::numeric_limits<int>::max());
  o.population = path("--population", a.population);
  o.out = path("--out", a.out);
  o.resume = path("--resume", a.resume);
  o.summary = path("--summary", a.summary);
  if (sim.count("--players") > 0)
    o.players = static_cast<int>(WholeNumber("--players", a.players, 0, 10000000));
  if (sim.count("--days") > 0) o.days = static_cast<int>(WholeNumber("--days", a.days, 1, 3650));
  if (sim.count("--seed") > 0) {
    o.seed = WholeNumber("--seed", a.seed, 0, std::numeric_limits<uint64_t>::max());
  }
  // The upper bounds here and above keep the casts to int in range; for jobs the smaller limit,
  // 4096, applies.
  if (sim.count("--jobs") > 0)
    o.jobs = static_cast<int>(WholeNumber("--jobs", a.jobs, 1, std::min<uint64_t>(kMaxInt, 4096)));
  o.variants = a.variants;
  o.quiet = a.quiet;
  return RunSim(o, out, err);
}

}  // namespace app::sim
