#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "app/sim/sim_setup.h"
#include "app/sim/tables.h"

namespace app::sim {

// Writes a run's rows (each shard's encoded Rows, by shard index: by variant, then player, then
// launch) into OUT/results.db (SQLite; the tables of docs/sim.md, in that order) together with the
// tables worked out from them (variants, player_days, retention), and one CSV per table in
// OUT/csv/. The database is written to a temporary file first and renamed, so a reader never sees
// half of it.
void WriteResults(const std::filesystem::path& out, const SimSetup& setup,
                  const std::map<int, std::string>& shards);

}  // namespace app::sim
