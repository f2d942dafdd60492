// Fuzzes the preferences store's reading of its file: the input is written to a temporary file,
// which PreferencesStore::Open then opens and loads. A PreferencesError is the expected answer to
// a file it cannot use; anything else escaping, or a sanitizer report, is a fault. The store must
// also never change a file it was given: after the store is closed the file has to hold the same
// bytes, except when it opened an empty database and created its table in it.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/prefs/preferences_store.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "fuzz_prefs.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("fuzz_prefs: mkdtemp");
      std::abort();
    }
    return fs::path(pattern);
  }();
  return folder;
}

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "fuzz_prefs: cannot write %s\n", file.c_str());
    std::abort();
  }
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void RemoveAll(const fs::path& file) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    std::error_code ignored;
    fs::remove(file.string() + suffix, ignored);
  }
}

// True when `bytes` are an SQLite database with no schema objects at all (or no bytes), the one
// case in which opening the store may write: it creates its table.
bool IsEmptyDatabase(const std::string& bytes) {
  if (bytes.empty()) return true;
  const fs::path copy = Folder() / "pristine.db";
  RemoveAll(copy);
  Write(copy, bytes);
  const std::string uri = "file:" + copy.string() + "?mode=ro&immutable=1";
  sqlite3* db = nullptr;
  bool empty = false;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      empty = sqlite3_column_int64(statement, 0) == 0;
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close_v2(db);
  RemoveAll(copy);
  return empty;
}

void RemoveFolder() {
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Folder();
  // Registered after the folder's path exists, so it runs before the path is destroyed.
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const fs::path file = Folder() / "prefs.db";
  RemoveAll(file);
  Write(file, bytes);
  bool opened = false;
  try {
    auto store = engine::PreferencesStore::Open(file, std::chrono::milliseconds(0));
    opened = true;
    // Reads go through the loaded mirror; they must not fail whatever was loaded.
    (void)store->HasKey("");
    (void)store->GetString("key");
  } catch (const engine::PreferencesError&) {
  }
  const std::string after = Read(file);
  if (after != bytes && !(opened && IsEmptyDatabase(bytes))) {
    std::fprintf(stderr, "fuzz_prefs: the store %s and changed the file (%zu bytes, now %zu)\n",
                 opened ? "opened it" : "rejected it", bytes.size(), after.size());
    std::abort();
  }
  RemoveAll(file);
  return 0;
}
