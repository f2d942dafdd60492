#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app::sim {

// The `sim` subcommand's values as typed.
struct SimArgs {
  std::string population, players, days, seed, jobs, out, resume, summary;
  std::vector<std::string> variants;
  bool quiet = false;
};

void AddSimCommand(CLI::App& cli, SimArgs& args);
// Checks the typed values (InputError naming the option) and runs the simulation.
int RunSimCommand(const CLI::App& sim, const SimArgs& args, std::ostream& out, std::ostream& err);

}  // namespace app::sim
