#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app::sim {

// What `onslaught sim` was asked to do.
struct SimOptions {
  std::optional<std::filesystem::path> population;  // none: the shipped population
  std::optional<int> players;                       // none: the population's count
  std::optional<int> days;
  std::optional<uint64_t> seed;       // none: 1
  std::optional<int> jobs;            // none: every core
  std::vector<std::string> variants;  // NAME=FILE
  std::optional<std::filesystem::path> out;
  std::optional<std::filesystem::path> resume;   // a run's folder to finish
  std::optional<std::filesystem::path> summary;  // a run's folder to summarise
  bool quiet = false;                            // no progress line and no closing lines
};

// Runs `onslaught sim`; returns the exit code. Bad input (exit 2) is refused before any launch
// runs, with one line on `err` naming the file, line and column or the option.
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app::sim
