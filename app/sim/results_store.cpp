/*
 * Turns the encoded shards into results.db and the CSV files. WriteResults fills a .part database
 * with the variants, the decoded rows and the tables worked out from them in SQL, closes it,
 * renames it and reopens the finished file read-only. The CSV files are exported from that
 * reopened database, not from the rows in memory. Table names, column order and types come from
 * Schema, so the CREATE TABLE statements and the inserts agree.
 */
#include "app/sim/results_store.h"

#include <fmt/format.h>

#include <fstream>
#include <stdexcept>

#include "app/sim/sqlite_db.h"

namespace app::sim {

namespace fs = std::filesystem;

namespace {

const char* SqlType(char t) {
  return t == 'i' ? "INTEGER" : t == 'r' ? "REAL" : "TEXT";
}

// Quotes a text cell only when it holds a comma, a quote or a line break, and doubles inner
// quotes: a"b,c becomes "a""b,c". SqliteDb::Query returns NULL as an empty string, so it ends up
// as an empty cell.
std::string CsvCell(const Value& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) return fmt::format("{}", *d);
  const auto& s = std::get<std::string>(v);
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

void WriteCsv(SqliteDb& db, const std::string& table, const fs::path& file) {
  const std::vector<Row> names = db.Query("SELECT name FROM pragma_table_info('" + table + "')");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(file.string() + ": cannot write");
  for (std::size_t i = 0; i < names.size(); ++i) {
    out << (i ? "," : "") << std::get<std::string>(names[i][0]);
  }
  out << '\n';
  // rowid follows insertion order, so the CSV keeps the order of the inserts and of the ORDER BY
  // in the derived tables.
  for (const Row& row : db.Query("SELECT * FROM " + table + " ORDER BY rowid")) {
    for (std::size_t i = 0; i < row.size(); ++i) out << (i ? "," : "") << CsvCell(row[i]);
    out << '\n';
  }
  // Flushing first makes a full disk show in the stream state here; the destructor would drop the
  // error.
  out.flush();
  if (!out) throw std::runtime_error(file.string() + ": writing failed");
}

}  // namespace

void WriteResults(const fs::path& out, const SimSetup& setup,
                  const std::map<int, std::string>& shards) {
  const fs::path final = out / "results.db";
  const fs::path temp = out / "results.db.part";
  fs::remove(temp);
  {
    SqliteDb db(temp, false);
    // Without a journal nothing can be rolled back, but a failed build leaves only the .part file,
    // which the next call removes. One transaction spans all inserts, since Insert opens none.
    db.Exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    db.Exec("CREATE TABLE variants (variant_index INTEGER, variant TEXT, file TEXT)");
    std::vector<Row> variants;
    for (std::size_t i = 0; i < setup.variants.size(); ++i) {
      variants.push_back({static_cast<int64_t>(i), setup.variants[i].name, setup.variants[i].file});
    }
    db.Insert("variants", 3, variants);
    for (std::size_t t = 0; t < kTables; ++t) {
      const TableSchema& s = Schema(static_cast<Table>(t));
      std::string sql = "CREATE TABLE " + std::string(s.name) + " (";
      for (std::size_t c = 0; c < s.columns.size(); ++c) {
        sql += fmt::format("{}{} {}", c ? ", " : "", s.columns[c].name, SqlType(s.columns[c].type));
      }
      db.Exec(sql + ")");
    }
    // One shard at a time, in order: a large run's rows are never all decoded at once.
    for (const auto& [index, bytes] : shards) {
      const Rows rows = Rows::Decode(bytes);
      for (std::size_t t = 0; t < kTables; ++t) {
        const TableSchema& s = Schema(static_cast<Table>(t));
        db.Insert(std::string(s.name), s.columns.size(), rows.tables[t]);
      }
    }
    // Every player on every day of the run, active or not, with the day's and the cumulative
    // revenue; then the share of each variant's players active on each day.
    db.Exec("CREATE TEMP TABLE day_numbers (day INTEGER)");
    std::vector<Row> days;
    for (int d = 0; d < setup.days; ++d) days.push_back({int64_t{d}});
    db.Insert("day_numbers", 1, days);
    // TEMP tables stay out of results.db. The index lets the cumulative subquery below seek
    // straight to one player's days.
    db.Exec(
        "CREATE TEMP TABLE launch_days AS SELECT variant, player, day, COUNT(*) AS launches, "
        "SUM(revenue) AS revenue, SUM(seconds) AS seconds FROM launches GROUP BY variant, player, "
        "day");
    db.Exec("CREATE INDEX temp.launch_days_key ON launch_days (variant, player, day)");
    // The cross join makes a row for each player and day, and the left join leaves NULLs where
    // there was no launch. Revenue of 2.0 on day 0 and 1.5 on day 2 gives cumulative 2.0, 2.0,
    // 3.5.
    db.Exec(
        "CREATE TABLE player_days AS SELECT p.variant AS variant, p.player AS player, d.day AS "
        "day, "
        "CASE WHEN l.launches IS NULL THEN 0 ELSE 1 END AS active, "
        "COALESCE(l.launches, 0) AS launches, COALESCE(l.seconds, 0.0) AS seconds, "
        "COALESCE(l.revenue, 0.0) AS revenue, "
        "(SELECT COALESCE(SUM(x.revenue), 0.0) FROM launch_days x WHERE x.variant = p.variant AND "
        "x.player = p.player AND x.day <= d.day) AS cumulative_revenue "
        "FROM players p JOIN variants v ON v.variant = p.variant CROSS JOIN day_numbers d "
        "LEFT JOIN launch_days l ON l.variant = p.variant AND l.player = p.player AND l.day = "
        "d.day "
        "ORDER BY v.variant_index, p.player, d.day");
    // The cast avoids integer division: 3 active of 4 players gives 0.75, not 0.
    db.Exec(
        "CREATE TABLE retention AS SELECT pd.variant AS variant, pd.day AS day, COUNT(*) AS "
        "players, "
        "SUM(pd.active) AS active, CAST(SUM(pd.active) AS REAL) / COUNT(*) AS share "
        "FROM player_days pd JOIN variants v ON v.variant = pd.variant "
        "GROUP BY v.variant_index, pd.day ORDER BY v.variant_index, pd.day");
    db.Exec("COMMIT");
  }
  // The inner block has closed the connection by now, so the file is complete when it takes its
  // final name.
  fs::rename(temp, final);
  SqliteDb db(final, true);
  fs::create_directories(out / "csv");
  std::vector<std::string> names = {"variants"};
  for (std::size_t t = 0; t < kTables; ++t) names.emplace_back(Schema(static_cast<Table>(t)).name);
  names.insert(names.end(), {"player_days", "retention"});
  for (const std::string& name : names) WriteCsv(db, name, out / "csv" / (name + ".csv"));
}

}  // namespace app::sim
