#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/sim/tables.h"

namespace app::sim {

// A small owner of one SQLite connection for the results: statements run or throw
// std::runtime_error with SQLite's message.
class SqliteDb {
 public:
  SqliteDb(const std::filesystem::path& file, bool readOnly);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  void Exec(const std::string& sql);
  // Every row a query gives, each cell as the column's value (NULL reads as an empty text).
  std::vector<Row> Query(const std::string& sql);
  // Inserts rows into `table` (its columns in order) with one prepared statement.
  void Insert(const std::string& table, std::size_t columns, const std::vector<Row>& rows);

 private:
  [[noreturn]] void Fail(const std::string& what) const;
  sqlite3* db_ = nullptr;
  std::string file_;
};

}  // namespace app::sim
