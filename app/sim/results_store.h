#pragma once

#include <filesystem>

#include "app/sim/sim_setup.h"
#include "app/sim/tables.h"

namespace app::sim {

// Writes a run's rows into OUT/results.db (SQLite; the tables of docs/sim.md, rows in the order
// given: by variant, then player, then launch) together with the tables worked out from them
// (variants, player_days, retention), and one CSV per table in OUT/csv/. The database is
// written to a temporary file first and renamed, so a reader never sees half of it.
void WriteResults(const std::filesystem::path& out, const SimSetup& setup, const Rows& rows);

}  // namespace app::sim
