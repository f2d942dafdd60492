/*
 * Wraps one SQLite connection: opening, running statements, reading rows and inserting them in
 * bulk. Failures surface as std::runtime_error starting with the file's name. Query and Insert
 * finalize their statement before they return or report a failed step, so the destructor can close
 * the connection. Table names and SQL are pasted in as given, so they must come from the program
 * itself.
 */
#include "app/sim/sqlite_db.h"

#include <stdexcept>

namespace app::sim {

SqliteDb::SqliteDb(const std::filesystem::path& file, bool readOnly) : file_(file.string()) {
  const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // NOMUTEX leaves out SQLite's own locking, so a connection must not be used by two threads at
  // once.
  if (sqlite3_open_v2(file_.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. It is closed here because the
    // destructor does not run for a constructor that throws, and the message is copied first
    // because closing frees it.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error(file_ + ": " + message);
  }
}

SqliteDb::~SqliteDb() {
  sqlite3_close(db_);
}

void SqliteDb::Fail(const std::string& what) const {
  throw std::runtime_error(file_ + ": " + what + ": " + sqlite3_errmsg(db_));
}

// Accepts several statements separated by semicolons; SQLite stops at the first that fails. The
// message is copied before its buffer is freed.
void SqliteDb::Exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "error";
    sqlite3_free(error);
    throw std::runtime_error(file_ + ": " + message);
  }
}

std::vector<Row> SqliteDb::Query(const std::string& sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) Fail("query");
  std::vector<Row> rows;
  int rc = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    Row row;
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) {
      switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
          row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(st, i)));
          break;
        case SQLITE_FLOAT:
          row.emplace_back(sqlite3_column_double(st, i));
          break;
        // Row has no null, so NULL and empty text look alike to the caller.
        case SQLITE_NULL:
          row.emplace_back(std::string());
          break;
        default: {
          // The byte count is asked for after the text, as SQLite advises, because fetching the
          // text may convert the value. Using the count keeps embedded zero bytes.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
          row.emplace_back(
              std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, i))));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(st);
  // The loop also ends on an error, so anything but SQLITE_DONE means the rows are incomplete.
  if (rc != SQLITE_DONE) Fail("query");
  return rows;
}

void SqliteDb::Insert(const std::string& table, std::size_t columns, const std::vector<Row>& rows) {
  std::string sql = "INSERT INTO " + table + " VALUES (";
  // Three columns give VALUES (?,?,?); the statement is prepared once and reused for every row.
  for (std::size_t i = 0; i < columns; ++i) sql += i ? ",?" : "?";
  sql += ")";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) Fail("insert");
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < columns && i < row.size(); ++i) {
      // SQLite numbers parameters from 1.
      const int at = static_cast<int>(i) + 1;
      if (const auto* v = std::get_if<int64_t>(&row[i])) {
        sqlite3_bind_int64(st, at, *v);
      } else if (const auto* d = std::get_if<double>(&row[i])) {
        sqlite3_bind_double(st, at, *d);
      } else {
        const auto& s = std::get<std::string>(row[i]);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(st, at, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    if (sqlite3_step(st) != SQLITE_DONE) {
      sqlite3_finalize(st);
      Fail("insert into " + table);
    }
    // A stepped statement must be reset before it can be bound and run again for the next row.
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
}

}  // namespace app::sim
