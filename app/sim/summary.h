#pragma once

#include <filesystem>
#include <string>

namespace app::sim {

// The headline table of a finished run in `dir` (its results.db), one line per variant:
// players, launches, failed launches, D1/D7/D30 retention, ARPDAU, revenue per player,
// interstitial impressions per player and levels completed per player. Throws InputError when
// the folder holds no results.
std::string FormatSummary(const std::filesystem::path& dir);

}  // namespace app::sim
