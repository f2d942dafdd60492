#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Raised when the preferences file cannot be opened, has an unexpected content, or a write fails.
// The message always names the file.
class PreferencesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One successful change to the store, as reported to the observer.
struct PrefsChange {
  enum class Kind { Int, Float, String, Delete, DeleteAll };

  std::string key;  // empty for DeleteAll
  Kind kind = Kind::Int;
  std::variant<std::monostate, int, float, std::string> value;  // monostate for Delete/DeleteAll
  // Empty when the change is saved; otherwise why the database refused it, and the change lives
  // only in this store object's memory (see PreferencesStore::KeepFailedWrites).
  std::string lost;
};

// Persistent, typed key-value store (32-bit ints, 32-bit floats, texts) backed by one SQLite file.
//
// Every Set/Delete call is written through as its own committed transaction before it returns, so
// a crash never loses a value whose setter returned. Reads are served from an in-memory mirror
// loaded at open and updated only after the database write succeeded.
//
// A file is used only when its schema is exactly ours (the `prefs` table and its key index; no
// other table, index, trigger or view) and every row reads back as a value; anything else (not
// SQLite, a foreign or altered schema, a malformed row) is refused at Open and never modified. The
// connection runs in SQLite's defensive mode without a trusted schema, so a crafted file cannot
// run SQL of its own. A store that cannot be written (a read-only file or folder, no space for
// the journal) is refused at Open too.
//
// One process at a time: an open store holds the file's exclusive lock until it is closed, so a
// second store on the file (in another process or this one) waits up to its busy timeout at Open
// and is then refused. A read-compare-write ("raise the level if below") can therefore never work
// from a stale value. Share() hands the same connection to the next user in this process. One
// store object is meant to be used from one thread at a time.
class PreferencesStore {
 public:
  static constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};

  // Opens (creating the file and its parent folders if missing) the store at `file`, waiting up
  // to `busyTimeout` for another holder of the file to let go.
  static std::unique_ptr<PreferencesStore> Open(
      const std::filesystem::path& file,
      std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
  // A store kept in memory only, for tests.
  static std::unique_ptr<PreferencesStore> InMemory();

  // Another store object on this one's connection (and lock), with the values read afresh from
  // the file: the way one launch hands the store to the next without letting go of the file.
  // Its observer and failure count start empty.
  std::unique_ptr<PreferencesStore> Share() const;

  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;
  ~PreferencesStore();

  // Reads: an absent key, or a key stored with another type, yields the default.
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  bool HasKey(std::string_view key) const;

  // Writes replace any earlier value of the key, whatever its type. When the database refuses
  // the write (a full disk, a file-size limit) it is counted (failedWrites) and then, by default,
  // PreferencesError is thrown and the store still holds the earlier value; with
  // KeepFailedWrites(true) nothing is thrown and the new value is kept in this object's memory,
  // so readers see it until the object is gone, but it is not in the file.
  void SetInt(std::string_view key, int value);
  // Throws std::invalid_argument for NaN (SQLite cannot store it as a number).
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes are already durable when the setters return; kept for callers that flush explicitly.
  void Save();

  // How a write the database refuses is met: thrown (false, the default) or kept in memory.
  void KeepFailedWrites(bool keep) { keepFailedWrites_ = keep; }

  // Called after each successful Set/Delete call (also when the value did not change or the
  // deleted key was absent), and after each refused one kept in memory (with `lost` set), in
  // call order.
  void SetObserver(std::function<void(const PrefsChange&)> observer);

  const std::filesystem::path& File() const { return file_; }

  // Writes (Set/Delete calls) the database refused since this store object was made, and the
  // message of the latest; the values of those calls were not saved.
  std::size_t failedWrites() const { return failedWrites_; }
  const std::string& lastFailure() const { return lastFailure_; }

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::shared_ptr<sqlite3>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  using Value = std::variant<int, float, std::string>;

  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Mirror = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  PreferencesStore(std::filesystem::path file, Db db);

  std::string Describe() const;
  [[noreturn]] void Fail(std::string_view what) const;
  // Counts a refused write and throws, unless failed writes are kept: then returns its message.
  std::string FailWrite(std::string_view what);
  void Exec(const char* sql, std::string_view context);
  void Lock();
  // True when it created the table in an empty database.
  bool PrepareSchema();
  void CheckSchemaObjects();
  void ProbeWrite();
  void CheckShape();
  void LoadRows();
  void PrepareStatements();
  Statement Prepare(std::string_view sql, std::string_view context);
  void Upsert(std::string_view key, Value value);
  void Notify(PrefsChange change) const;
  template <typename T>
  const T* Find(std::string_view key) const;

  std::filesystem::path file_;
  Db db_;
  Statement upsert_;
  Statement delete_;
  Statement deleteAll_;
  Mirror values_;
  std::function<void(const PrefsChange&)> observer_;
  std::size_t failedWrites_ = 0;
  std::string lastFailure_;
  bool keepFailedWrites_ = false;
};

}  // namespace engine
