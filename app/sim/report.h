#pragma once

#include <filesystem>
#include <string_view>

namespace app::sim {

// Writes OUT/report.html from OUT/results.db: one self-contained page (the chart libraries and
// the data inside it, nothing fetched) with the run's Vega-Lite charts.
void WriteReport(const std::filesystem::path& dir);

// The chart libraries bundled at build time (vega, vega-lite, vega-embed, minified); empty
// texts when the build had no npm.
struct ChartLibraries {
  std::string_view vega, vegaLite, vegaEmbed;
};
ChartLibraries BundledChartLibraries();

}  // namespace app::sim
