/*
 * Builds the headline table of a finished run by opening its results.db read-only and asking for
 * one row per variant. One query gathers the raw counts and sums through correlated subqueries,
 * and SQLite does no division. The loop then turns those totals into ratios and text, guarding
 * each division against a zero divisor. Cells are reached by position, so the SELECT list, the
 * header and the row format must change together.
 */
#include "app/sim/summary.h"

#include <fmt/format.h>

#include "app/launch/input_error.h"
#include "app/sim/sqlite_db.h"

namespace app::sim {

namespace {

// Whole sums come back as integers and others as reals, so both are accepted. A text cell, which
// is also how NULL arrives, counts as 0.
double Real(const Value& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  return 0.0;
}

}  // namespace

std::string FormatSummary(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / "results.db";
  // Checked before opening, so a missing file is reported as bad input and not as a
  // std::runtime_error from SQLite.
  if (!std::filesystem::exists(file)) {
    throw InputError("--summary " + dir.string() + ": no results.db here (is the run finished?)");
  }
  SqliteDb db(file, true);
  // SUM over no rows is NULL, hence the COALESCE to 0. The retention subqueries are left without
  // it, so that a missing day can be told from a share of zero.
  const std::vector<Row> rows = db.Query(R"(
    SELECT v.variant,
      (SELECT COUNT(*) FROM players p WHERE p.variant = v.variant),
      (SELECT COUNT(*) FROM launches l WHERE l.variant = v.variant),
      (SELECT COUNT(*) FROM launches l WHERE l.variant = v.variant AND l.failed = 1),
      (SELECT share FROM retention r WHERE r.variant = v.variant AND r.day = 1),
      (SELECT share FROM retention r WHERE r.variant = v.variant AND r.day = 7),
      (SELECT share FROM retention r WHERE r.variant = v.variant AND r.day = 30),
      (SELECT COALESCE(SUM(revenue), 0) FROM launches l WHERE l.variant = v.variant),
      (SELECT COALESCE(SUM(active), 0) FROM player_days d WHERE d.variant = v.variant),
      (SELECT COALESCE(SUM(impressions), 0) FROM ads a WHERE a.variant = v.variant
         AND a.format = 'Interestitial'),
      (SELECT COUNT(*) FROM levels x WHERE x.variant = v.variant AND x.result = 'completed')
    FROM variants v ORDER BY v.variant_index)");
  std::string s = fmt::format(
      "{:<16} {:>7} {:>8} {:>6} {:>6} {:>6} {:>6} {:>10} {:>10} {:>7} {:>7}\n", "variant",
      "players", "launches", "failed", "D1", "D7", "D30", "ARPDAU", "LTV", "inter/p", "levels/p");
  // A NULL share reads as an empty text and prints "-", while a stored 0 prints "0.0%" and 0.25
  // prints "25.0%".
  auto share = [](const Value& v) {
    if (std::holds_alternative<std::string>(v)) return std::string("-");
    return fmt::format("{:.1f}%", 100.0 * Real(v));
  };
  for (const Row& r : rows) {
    const double players = Real(r[1]);
    const double revenue = Real(r[7]);
    const double activeDays = Real(r[8]);
    // With revenue 12, 400 active days and 100 players, ARPDAU is 12 / 400 = 0.030000 and LTV is
    // 12 / 100 = 0.120000. The column widths repeat those of the header line.
    s += fmt::format(
        "{:<16} {:>7} {:>8} {:>6} {:>6} {:>6} {:>6} {:>10.6f} {:>10.6f} {:>7.2f} {:>7.2f}\n",
        std::get<std::string>(r[0]), static_cast<long long>(players),
        static_cast<long long>(Real(r[2])), static_cast<long long>(Real(r[3])), share(r[4]),
        share(r[5]), share(r[6]), activeDays > 0 ? revenue / activeDays : 0.0,
        players > 0 ? revenue / players : 0.0, players > 0 ? Real(r[9]) / players : 0.0,
        players > 0 ? Real(r[10]) / players : 0.0);
  }
  return s;
}

}  // namespace app::sim
