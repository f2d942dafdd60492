#include "engine/prefs/preferences_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Type codes stored in the `type` column.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

// Renders a key for an error message: quoted, with control bytes escaped (UTF-8 passes through).
std::string Quote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  out += "'";
  return out;
}

// Shortest exact-enough rendering of a double for messages (std::to_string rounds to 6 places).
std::string FormatDouble(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

std::string_view StorageClassName(int storageClass) {
  switch (storageClass) {
    case SQLITE_INTEGER:
      return "integer";
    case SQLITE_FLOAT:
      return "real";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "blob";
    default:
      return "null";
  }
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Binds text without copying; `text` must outlive the step (guaranteed by StepGuard clearing the
// bindings). An empty view may carry a null pointer, which SQLite would bind as NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  const char* data = text.data() != nullptr ? text.data() : "";
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Resets a statement and drops its bindings on scope exit, on success and on failure alike.
class StepGuard {
 public:
  explicit StepGuard(sqlite3_stmt* statement) : statement_(statement) {}
  StepGuard(const StepGuard&) = delete;
  StepGuard& operator=(const StepGuard&) = delete;
  ~StepGuard() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

 private:
  sqlite3_stmt* statement_;
};

}  // namespace

void PreferencesStore::DbCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void PreferencesStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

// Journal mode: SQLite's rollback journal with synchronous=FULL, so every committed write is on
// disk when its call returns. Each write is a single small transaction, so WAL's throughput gain
// does not matter here, and no -wal/-shm side files are needed. The connection holds the file's
// exclusive lock from Open to close (locking_mode=EXCLUSIVE, taken by BEGIN EXCLUSIVE at Open); in
// that mode SQLite keeps the emptied -journal file beside the store until it closes. A connection
// that finds the file held waits up to the busy timeout, then Open refuses the file.
std::unique_ptr<PreferencesStore> PreferencesStore::Open(const std::filesystem::path& file,
                                                         std::chrono::milliseconds busyTimeout) {
  const std::string name = "preferences file '" + file.string() + "'";
  if (file.empty()) throw PreferencesError("preferences file path is empty");
  if (file.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
      throw PreferencesError(name + ": cannot create folder '" + file.parent_path().string() +
                             "': " + error.message());
    }
  }
  // An absolute path can never be mistaken for a "file:" URI or the ":memory:" name.
  const std::string sqliteName = std::filesystem::absolute(file).string();
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(sqliteName.c_str(), &raw,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw, DbCloser{});
  if (opened != SQLITE_OK) {
    throw PreferencesError(
        name + ": cannot open: " + (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(opened)));
  }
  sqlite3_extended_result_codes(db.get(), 1);
  const auto timeoutMs =
      std::clamp<std::chrono::milliseconds::rep>(busyTimeout.count(), 0, INT_MAX);
  sqlite3_busy_timeout(db.get(), static_cast<int>(timeoutMs));
  // A crafted file must not be able to do anything through its schema: no writes to the schema
  // or the file's pages by SQL, no functions run from the schema, no triggers, no views.
  for (const int option : {SQLITE_DBCONFIG_DEFENSIVE, SQLITE_DBCONFIG_TRUSTED_SCHEMA,
                           SQLITE_DBCONFIG_ENABLE_TRIGGER, SQLITE_DBCONFIG_ENABLE_VIEW}) {
    const int on = option == SQLITE_DBCONFIG_DEFENSIVE ? 1 : 0;
    if (sqlite3_db_config(db.get(), option, on, nullptr) != SQLITE_OK) {
      throw PreferencesError(name +
                             ": cannot configure the connection: " + sqlite3_errmsg(db.get()));
    }
  }

  std::unique_ptr<PreferencesStore> store(new PreferencesStore(file, std::move(db)));
  // Connection settings only: nothing is written to the file by them.
  store->Exec("PRAGMA locking_mode = EXCLUSIVE", "cannot hold the file for this process");
  store->Lock();
  const bool created = store->PrepareSchema();
  store->LoadRows();
  // Only a table just made in an empty database is kept. Otherwise the transaction is rolled
  // back, not committed: committing even an unchanged transaction may rewrite the header of a
  // damaged file. The lock stays held either way.
  store->Exec(created ? "COMMIT" : "ROLLBACK", "cannot create table 'prefs'");
  store->Exec("PRAGMA synchronous = FULL", "cannot enable synchronous writes");
  store->ProbeWrite();
  store->PrepareStatements();
  return store;
}

std::unique_ptr<PreferencesStore> PreferencesStore::InMemory() {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
  Db db(raw, DbCloser{});
  if (opened != SQLITE_OK) {
    throw PreferencesError("in-memory preferences: cannot open: " +
                           std::string(sqlite3_errstr(opened)));
  }
  std::unique_ptr<PreferencesStore> store(new PreferencesStore(":memory:", std::move(db)));
  store->PrepareSchema();
  store->PrepareStatements();
  return store;
}

std::unique_ptr<PreferencesStore> PreferencesStore::Share() const {
  std::unique_ptr<PreferencesStore> store(new PreferencesStore(file_, db_));
  store->LoadRows();
  store->PrepareStatements();
  return store;
}

PreferencesStore::PreferencesStore(std::filesystem::path file, Db db)
    : file_(std::move(file)), db_(std::move(db)) {}

PreferencesStore::~PreferencesStore() = default;

std::string PreferencesStore::Describe() const {
  return "preferences file '" + file_.string() + "'";
}

void PreferencesStore::Fail(std::string_view what) const {
  throw PreferencesError(Describe() + ": " + std::string(what));
}

std::string PreferencesStore::FailWrite(std::string_view what) {
  ++failedWrites_;
  lastFailure_ = Describe() + ": " + std::string(what);
  if (!keepFailedWrites_) throw PreferencesError(lastFailure_);
  return lastFailure_;
}

void PreferencesStore::Exec(const char* sql, std::string_view context) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message);
  const std::string reason = message != nullptr ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  if (rc != SQLITE_OK) Fail(std::string(context) + ": " + reason);
}

// Takes the file's exclusive lock, kept until the connection closes. Only the header is read, so
// a file that is not a database is refused here untouched.
void PreferencesStore::Lock() {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, &message);
  const std::string reason = message != nullptr ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
    Fail(
        "is in use by another process (or another store in this one); a store serves one at a "
        "time, so try again once that one has finished");
  }
  if (rc != SQLITE_OK) Fail("is not a readable SQLite database: " + reason);
}

PreferencesStore::Statement PreferencesStore::Prepare(std::string_view sql,
                                                      std::string_view context) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) Fail(std::string(context) + ": " + sqlite3_errmsg(db_.get()));
  return statement;
}

constexpr const char* kTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// Creates the table in an empty database, or checks that an existing one holds exactly our schema.
// Only reads happen before the file is known to be an empty database or ours, so a foreign or
// damaged file is never written to.
bool PreferencesStore::PrepareSchema() {
  constexpr std::string_view kUnreadable = "is not a readable SQLite database";
  Statement objects = Prepare(
      "SELECT count(*), coalesce(sum(type = 'table' AND name = 'prefs'), 0) FROM sqlite_master",
      kUnreadable);
  const int rc = sqlite3_step(objects.get());
  if (rc != SQLITE_ROW) {
    Fail(std::string(kUnreadable) + ": " + sqlite3_errmsg(db_.get()));
  }
  const int64_t objectCount = sqlite3_column_int64(objects.get(), 0);
  const bool hasPrefs = sqlite3_column_int64(objects.get(), 1) != 0;
  objects.reset();

  if (!hasPrefs) {
    if (objectCount != 0) {
      Fail("is an SQLite database without a 'prefs' table (found " + std::to_string(objectCount) +
           " other schema object(s)); refusing to modify it");
    }
    Exec(kTableSql, "cannot create table 'prefs'");
  }
  CheckSchemaObjects();
  return !hasPrefs;
}

// Our schema is the table and the index SQLite makes for its primary key; a trigger, view, index or
// table beside them, or a table declared otherwise (constraints, WITHOUT ROWID, ...), is not ours.
void PreferencesStore::CheckSchemaObjects() {
  constexpr std::string_view kContext = "cannot read the schema";
  Statement objects =
      Prepare("SELECT type, name, coalesce(sql, '') FROM sqlite_master ORDER BY rowid", kContext);
  std::string foreign;
  std::string tableSql;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
    const std::string_view type = ColumnText(objects.get(), 0);
    const std::string_view name = ColumnText(objects.get(), 1);
    if (type == "table" && name == "prefs") {
      tableSql = std::string(ColumnText(objects.get(), 2));
    } else if (!(type == "index" && name == "sqlite_autoindex_prefs_1")) {
      foreign += (foreign.empty() ? "" : ", ") + std::string(type) + " " + Quote(name);
    }
  }
  if (rc != SQLITE_DONE) Fail(std::string(kContext) + ": " + sqlite3_errmsg(db_.get()));
  if (!foreign.empty()) {
    Fail("holds schema objects that are not ours (" + foreign + "); refusing to use it");
  }
  if (tableSql != kTableSql) {
    CheckShape();  // names the wrong columns when that is what differs
    Fail("table 'prefs' is declared differently from ours: expected \"" + std::string(kTableSql) +
         "\", found \"" + tableSql + "\"; refusing to use it");
  }
}

// Writes a row and takes it back, so a store whose file or folder cannot be written (no journal
// can be made, no space) is refused now rather than at the game's first write. The rolled-back
// transaction leaves the file as it was.
void PreferencesStore::ProbeWrite() {
  constexpr std::string_view kContext = "cannot be written";
  Exec("BEGIN IMMEDIATE", kContext);
  char* message = nullptr;
  const int rc = sqlite3_exec(db_.get(),
                              "INSERT INTO prefs(key, type, value) VALUES('', 3, '') "
                              "ON CONFLICT(key) DO UPDATE SET value = value",
                              nullptr, nullptr, &message);
  const std::string reason = message != nullptr ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  // On failure the transaction is given up with the connection.
  if (rc != SQLITE_OK) Fail(std::string(kContext) + ": " + reason);
  Exec("ROLLBACK", kContext);
}

void PreferencesStore::CheckShape() {
  Statement info = Prepare("SELECT name, type, pk FROM pragma_table_info('prefs')",
                           "cannot read the shape of table 'prefs'");
  bool key = false;
  bool type = false;
  bool value = false;
  int columns = 0;
  std::string found;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    const std::string_view name = ColumnText(info.get(), 0);
    const std::string_view declared = ColumnText(info.get(), 1);
    const bool primary = sqlite3_column_int(info.get(), 2) != 0;
    ++columns;
    if (!found.empty()) found += ", ";
    found += std::string(name);
    if (!declared.empty()) found += " " + std::string(declared);
    if (primary) found += " PRIMARY KEY";
    if (name == "key") key = EqualsNoCase(declared, "TEXT") && primary;
    if (name == "type") type = EqualsNoCase(declared, "INTEGER") && !primary;
    // No declared type: values keep the storage class they were written with.
    if (name == "value") value = (declared.empty() || EqualsNoCase(declared, "BLOB")) && !primary;
  }
  if (rc != SQLITE_DONE) {
    Fail("cannot read the shape of table 'prefs': " + std::string(sqlite3_errmsg(db_.get())));
  }
  if (!(key && type && value && columns == 3)) {
    Fail(
        "table 'prefs' has the wrong shape: expected (key TEXT PRIMARY KEY, type INTEGER, value), "
        "found (" +
        found + ")");
  }
}

void PreferencesStore::LoadRows() {
  Statement rows = Prepare("SELECT key, type, value FROM prefs", "cannot read table 'prefs'");
  Mirror loaded;
  int rc = SQLITE_ROW;
  int64_t index = 0;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.get();
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
      Fail("row " + std::to_string(index) + " has a " +
           std::string(StorageClassName(sqlite3_column_type(row, 0))) + " key, expected text");
    }
    std::string key(ColumnText(row, 0));
    const std::string where = "key " + Quote(key);
    const int valueClass = sqlite3_column_type(row, 2);
    auto mismatch = [&](std::string_view expected) {
      Fail(where + ": type " + std::string(expected) + " but the value is " +
           std::string(StorageClassName(valueClass)));
    };
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
      Fail(where + ": type code is " + std::string(StorageClassName(sqlite3_column_type(row, 1))) +
           ", expected an integer");
    }
    const int64_t code = sqlite3_column_int64(row, 1);
    Value value;
    switch (code) {
      case kTypeInt: {
        if (valueClass != SQLITE_INTEGER) mismatch("int");
        const int64_t number = sqlite3_column_int64(row, 2);
        if (number < INT32_MIN || number > INT32_MAX) {
          Fail(where + ": int value " + std::to_string(number) + " is outside the 32-bit range");
        }
        value = static_cast<int>(number);
        break;
      }
      case kTypeFloat: {
        if (valueClass != SQLITE_FLOAT) mismatch("float");
        const double number = sqlite3_column_double(row, 2);
        // Written from a float, so it must be in range and convert back exactly.
        const bool inRange = std::isinf(number) || std::fabs(number) <= FLT_MAX;
        const float narrowed = inRange ? static_cast<float>(number) : 0.0f;
        if (!inRange || static_cast<double>(narrowed) != number) {
          Fail(where + ": float value " + FormatDouble(number) + " is not a 32-bit float");
        }
        value = narrowed;
        break;
      }
      case kTypeString:
        if (valueClass != SQLITE_TEXT) mismatch("string");
        value = std::string(ColumnText(row, 2));
        break;
      default:
        Fail(where + ": unknown type code " + std::to_string(code));
    }
    loaded.emplace(std::move(key), std::move(value));
    ++index;
  }
  if (rc != SQLITE_DONE) {
    Fail("cannot read table 'prefs': " + std::string(sqlite3_errmsg(db_.get())));
  }
  values_ = std::move(loaded);
}

void PreferencesStore::PrepareStatements() {
  constexpr std::string_view kContext = "cannot prepare writes";
  upsert_ = Prepare(
      "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
      kContext);
  delete_ = Prepare("DELETE FROM prefs WHERE key = ?1", kContext);
  deleteAll_ = Prepare("DELETE FROM prefs", kContext);
}

template <typename T>
const T* PreferencesStore::Find(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return nullptr;
  return std::get_if<T>(&found->second);
}

int PreferencesStore::GetInt(std::string_view key, int def) const {
  const int* value = Find<int>(key);
  return value != nullptr ? *value : def;
}

float PreferencesStore::GetFloat(std::string_view key, float def) const {
  const float* value = Find<float>(key);
  return value != nullptr ? *value : def;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view def) const {
  const std::string* value = Find<std::string>(key);
  return value != nullptr ? *value : std::string(def);
}

bool PreferencesStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

void PreferencesStore::Upsert(std::string_view key, Value value) {
  sqlite3_stmt* statement = upsert_.get();
  std::string lost;
  {
    StepGuard guard(statement);
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) {
      rc = std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) {
              const int bound = sqlite3_bind_int(statement, 2, kTypeInt);
              return bound != SQLITE_OK ? bound : sqlite3_bind_int(statement, 3, v);
            } else if constexpr (std::is_same_v<T, float>) {
              const int bound = sqlite3_bind_int(statement, 2, kTypeFloat);
              return bound != SQLITE_OK ? bound
                                        : sqlite3_bind_double(statement, 3, static_cast<double>(v));
            } else {
              const int bound = sqlite3_bind_int(statement, 2, kTypeString);
              return bound != SQLITE_OK ? bound : BindText(statement, 3, v);
            }
          },
          value);
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
      lost = FailWrite("cannot write key " + Quote(key) + ": " + sqlite3_errmsg(db_.get()));
    }
  }

  PrefsChange change;
  if (observer_) {
    change.lost = std::move(lost);
    change.key = std::string(key);
    change.kind = std::holds_alternative<int>(value)     ? PrefsChange::Kind::Int
                  : std::holds_alternative<float>(value) ? PrefsChange::Kind::Float
                                                         : PrefsChange::Kind::String;
    std::visit([&](const auto& v) { change.value = v; }, value);
  }
  values_.insert_or_assign(std::string(key), std::move(value));
  if (observer_) Notify(std::move(change));
}

void PreferencesStore::SetInt(std::string_view key, int value) {
  Upsert(key, value);
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    throw std::invalid_argument(Describe() + ": cannot store NaN for key " + Quote(key));
  }
  Upsert(key, value);
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  Upsert(key, std::string(value));
}

void PreferencesStore::DeleteKey(std::string_view key) {
  sqlite3_stmt* statement = delete_.get();
  std::string lost;
  {
    StepGuard guard(statement);
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
      lost = FailWrite("cannot delete key " + Quote(key) + ": " + sqlite3_errmsg(db_.get()));
    }
  }
  const auto found = values_.find(key);
  if (found != values_.end()) values_.erase(found);
  if (observer_) {
    Notify({std::string(key), PrefsChange::Kind::Delete, std::monostate{}, std::move(lost)});
  }
}

void PreferencesStore::DeleteAll() {
  sqlite3_stmt* statement = deleteAll_.get();
  std::string lost;
  {
    StepGuard guard(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) {
      lost = FailWrite("cannot delete all keys: " + std::string(sqlite3_errmsg(db_.get())));
    }
  }
  values_.clear();
  if (observer_) {
    Notify({std::string(), PrefsChange::Kind::DeleteAll, std::monostate{}, std::move(lost)});
  }
}

void PreferencesStore::Save() {}

void PreferencesStore::SetObserver(std::function<void(const PrefsChange&)> observer) {
  observer_ = std::move(observer);
}

void PreferencesStore::Notify(PrefsChange change) const {
  observer_(change);
}

}  // namespace engine
