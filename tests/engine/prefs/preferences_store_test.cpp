#include "engine/prefs/preferences_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file through a separate raw connection, the way another program would.
void RunSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  const std::string error = message != nullptr ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << error;
}

class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = fs::temp_directory_path() / ("onslaught_prefs_" + std::to_string(getpid())) / name;
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.db";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(file_, fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
    fs::remove(dir_.parent_path(), ignored);  // only when no other test folder is left
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(PrefsStoreTest, EachTypeRoundTripsAcrossReopen) {
  const std::string text = "héllo\nwörld \xF0\x9F\x8E\xAE with\0nul"s;
  {
    auto store = PreferencesStore::Open(file_);
    store->SetInt("min", std::numeric_limits<int>::min());
    store->SetInt("max", std::numeric_limits<int>::max());
    store->SetFloat("volume", 0.75f);
    store->SetString("name", text);
    store->SetString("empty", "");
    store->Save();
  }
  auto store = PreferencesStore::Open(file_);
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store->GetFloat("volume"), 0.75f);
  EXPECT_EQ(store->GetString("name"), text);
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "default"), "");
}

TEST_F(PrefsStoreTest, OpenCreatesMissingParentFolders) {
  const fs::path nested = dir_ / "a" / "b" / "prefs.db";
  PreferencesStore::Open(nested)->SetInt("k", 7);
  EXPECT_TRUE(fs::is_regular_file(nested));
  EXPECT_EQ(PreferencesStore::Open(nested)->GetInt("k"), 7);
}

TEST_F(PrefsStoreTest, AbsentOrOtherTypedKeysYieldTheDefault) {
  auto store = PreferencesStore::Open(file_);
  store->SetInt("i", 5);
  store->SetFloat("f", 2.5f);
  store->SetString("s", "text");

  EXPECT_FALSE(store->HasKey("absent"));
  EXPECT_EQ(store->GetInt("absent", -3), -3);
  EXPECT_EQ(store->GetFloat("absent", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("absent", "d"), "d");

  EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("i", "d"), "d");
  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetString("f", "d"), "d");
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
}

TEST_F(PrefsStoreTest, SettingAnotherTypeReplacesTheValueAndType) {
  {
    auto store = PreferencesStore::Open(file_);
    store->SetInt("k", 3);
    store->SetString("k", "three");
  }
  auto store = PreferencesStore::Open(file_);
  EXPECT_EQ(store->GetInt("k", -1), -1);
  EXPECT_EQ(store->GetString("k"), "three");
}

TEST_F(PrefsStoreTest, FloatsRoundTripBitExactly) {
  const std::vector<float> values = {0.1f,
                                     -0.0f,
                                     1.0f / 3.0f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  {
    auto store = PreferencesStore::Open(file_);
    for (size_t i = 0; i < values.size(); ++i) store->SetFloat("f" + std::to_string(i), values[i]);
  }
  auto store = PreferencesStore::Open(file_);
  for (size_t i = 0; i < values.size(); ++i) {
    const float read = store->GetFloat("f" + std::to_string(i), 42.0f);
    EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(values[i]))
        << "value " << values[i] << " read back as " << read;
  }
}

TEST_F(PrefsStoreTest, NanIsRejectedAndNothingIsStored) {
  auto store = PreferencesStore::Open(file_);
  store->SetFloat("f", 1.0f);
  EXPECT_THROW(store->SetFloat("f", std::nanf("")), std::invalid_argument);
  EXPECT_EQ(store->GetFloat("f"), 1.0f);
  EXPECT_EQ(PreferencesStore::Open(file_)->GetFloat("f"), 1.0f);
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllPersist) {
  {
    auto store = PreferencesStore::Open(file_);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    store->DeleteKey("b");
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("b"));
  }
  {
    auto store = PreferencesStore::Open(file_);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("c"), 3);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    store->SetInt("after", 9);
  }
  auto store = PreferencesStore::Open(file_);
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->GetInt("after"), 9);
}

TEST_F(PrefsStoreTest, ObserverSeesEachChangeInOrder) {
  auto store = PreferencesStore::InMemory();
  std::vector<PrefsChange> seen;
  store->SetObserver([&](const PrefsChange& change) {
    // The store already holds the new state when the observer runs.
    if (change.kind == PrefsChange::Kind::Int) {
      EXPECT_EQ(store->GetInt(change.key), 1);
    }
    seen.push_back(change);
  });
  store->SetInt("i", 1);
  store->SetFloat("f", 0.5f);
  store->SetString("s", "x");
  store->DeleteKey("i");
  store->DeleteAll();

  using Kind = PrefsChange::Kind;
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].key, "i");
  EXPECT_EQ(seen[0].kind, Kind::Int);
  EXPECT_EQ(std::get<int>(seen[0].value), 1);
  EXPECT_EQ(seen[1].kind, Kind::Float);
  EXPECT_EQ(std::get<float>(seen[1].value), 0.5f);
  EXPECT_EQ(seen[2].kind, Kind::String);
  EXPECT_EQ(std::get<std::string>(seen[2].value), "x");
  EXPECT_EQ(seen[3].key, "i");
  EXPECT_EQ(seen[3].kind, Kind::Delete);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(seen[3].value));
  EXPECT_EQ(seen[4].kind, Kind::DeleteAll);
  EXPECT_TRUE(seen[4].key.empty());
}

TEST_F(PrefsStoreTest, KeysWithSqlMetacharactersAreStoredVerbatim) {
  const std::vector<std::string> keys = {"'; DROP TABLE prefs; --",
                                         "a'b\"c",
                                         "%_*?[]",
                                         "?1",
                                         ":name @x $y",
                                         "ключ 鍵 🔑",
                                         "",
                                         "with\0nul"s,
                                         "with\0other"s};
  {
    auto store = PreferencesStore::Open(file_);
    for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
  }
  auto store = PreferencesStore::Open(file_);
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i) + 100) << "key #" << i;
  }
  EXPECT_FALSE(store->HasKey("with"));
  store->DeleteKey("'; DROP TABLE prefs; --");
  EXPECT_EQ(PreferencesStore::Open(file_)->GetInt("a'b\"c"), 101);
}

TEST_F(PrefsStoreTest, TwoStoresOpenAtOnceBothPersist) {
  auto first = PreferencesStore::Open(file_);
  auto second = PreferencesStore::Open(file_);
  first->SetInt("first", 1);
  second->SetInt("second", 2);
  first->SetString("shared", "from first");
  second->SetString("shared", "from second");
  auto third = PreferencesStore::Open(file_);
  EXPECT_EQ(third->GetInt("first"), 1);
  EXPECT_EQ(third->GetInt("second"), 2);
  EXPECT_EQ(third->GetString("shared"), "from second");
}

TEST_F(PrefsStoreTest, ConcurrentThreadsWritingTheSameFileLoseNothing) {
  constexpr int kThreads = 4;
  constexpr int kKeys = 25;
  std::vector<std::thread> threads;
  std::vector<std::string> errors(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      try {
        auto store = PreferencesStore::Open(file_);
        for (int k = 0; k < kKeys; ++k) {
          store->SetInt("t" + std::to_string(t) + "k" + std::to_string(k), t * 1000 + k);
        }
      } catch (const std::exception& error) {
        errors[t] = error.what();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (const auto& error : errors) EXPECT_EQ(error, "");
  auto store = PreferencesStore::Open(file_);
  for (int t = 0; t < kThreads; ++t) {
    for (int k = 0; k < kKeys; ++k) {
      EXPECT_EQ(store->GetInt("t" + std::to_string(t) + "k" + std::to_string(k), -1), t * 1000 + k);
    }
  }
}

TEST_F(PrefsStoreTest, WriteBlockedByAnotherLockFailsAndKeepsTheOldValue) {
  auto store = PreferencesStore::Open(file_, std::chrono::milliseconds(0));
  store->SetInt("k", 1);
  int notifications = 0;
  store->SetObserver([&](const PrefsChange&) { ++notifications; });

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  try {
    store->SetInt("k", 2);
    ADD_FAILURE() << "write under an exclusive lock succeeded";
  } catch (const PreferencesError& error) {
    EXPECT_NE(std::string(error.what()).find(file_.string()), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("'k'"), std::string::npos) << error.what();
  }
  EXPECT_THROW(store->DeleteKey("k"), PreferencesError);
  EXPECT_THROW(store->DeleteAll(), PreferencesError);
  EXPECT_EQ(store->GetInt("k"), 1);
  EXPECT_EQ(notifications, 0);

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store->SetInt("k", 3);
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(PreferencesStore::Open(file_)->GetInt("k"), 3);
}

TEST_F(PrefsStoreTest, WriteToReadOnlyFileFailsAndKeepsTheOldValue) {
  PreferencesStore::Open(file_)->SetInt("k", 1);
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  if (access(file_.c_str(), W_OK) == 0) {
    GTEST_SKIP() << "file stays writable after chmod (running as root)";
  }
  auto store = PreferencesStore::Open(file_);
  EXPECT_EQ(store->GetInt("k"), 1);
  try {
    store->SetInt("k", 2);
    ADD_FAILURE() << "write to a read-only file succeeded";
  } catch (const PreferencesError& error) {
    EXPECT_NE(std::string(error.what()).find(file_.string()), std::string::npos) << error.what();
  }
  EXPECT_EQ(store->GetInt("k"), 1);
}

// A damaged or foreign file is refused at Open, with a message naming the file and the place, and
// is left byte for byte as it was.
struct CorruptCase {
  std::string name;
  std::string sql;       // run on a fresh database; empty when `bytes` is used instead
  std::string bytes;     // raw file content
  std::string expected;  // fragment the error message must contain
};

std::string Garbage(size_t size, std::string prefix = "") {
  std::mt19937 random(1234);
  std::string bytes = std::move(prefix);
  while (bytes.size() < size) bytes += static_cast<char>(random() & 0xff);
  return bytes;
}

constexpr const char* kTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";

class PrefsCorruptFileTest : public PrefsStoreTest,
                             public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PrefsCorruptFileTest, IsRefusedAndLeftUnchanged) {
  const CorruptCase& c = GetParam();
  if (c.sql.empty()) {
    WriteBytes(file_, c.bytes);
  } else {
    RunSql(file_, c.sql);
  }
  const std::string before = ReadBytes(file_);
  ASSERT_FALSE(before.empty());

  try {
    PreferencesStore::Open(file_);
    ADD_FAILURE() << "Open accepted the file";
  } catch (const PreferencesError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
  EXPECT_EQ(ReadBytes(file_), before);
  EXPECT_FALSE(fs::exists(file_.string() + "-journal"));
}

INSTANTIATE_TEST_SUITE_P(
    PrefsFiles, PrefsCorruptFileTest,
    ::testing::Values(
        CorruptCase{"ShortGarbage", "", "not a database at all\n", "not a readable SQLite"},
        CorruptCase{"PageOfGarbage", "", Garbage(4096), "not a readable SQLite"},
        CorruptCase{"DamagedHeader", "", Garbage(8192, "SQLite format 3"s + '\0'),
                    "not a readable SQLite"},
        CorruptCase{"ForeignDatabase", "CREATE TABLE scores(id INTEGER, points INTEGER);", "",
                    "without a 'prefs' table"},
        CorruptCase{"PrefsIsAView", "CREATE VIEW prefs AS SELECT 1 AS key;", "",
                    "without a 'prefs' table"},
        CorruptCase{"MissingColumn", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);", "",
                    "wrong shape"},
        CorruptCase{"ExtraColumn",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value, extra);", "",
                    "wrong shape"},
        CorruptCase{"KeyNotPrimary", "CREATE TABLE prefs(key TEXT, type INTEGER, value);", "",
                    "wrong shape"},
        CorruptCase{"TypedValueColumn",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value TEXT);", "",
                    "wrong shape"},
        CorruptCase{"UnknownTypeCode", kTable + "INSERT INTO prefs VALUES('bad.code', 7, 1);"s, "",
                    "'bad.code': unknown type code 7"},
        CorruptCase{"NullTypeCode",
                    kTable + "INSERT INTO prefs VALUES('k', 1, 1);"s +
                        "UPDATE prefs SET type = 'x' WHERE key = 'k';",
                    "", "'k': type code is text"},
        CorruptCase{"IntWithText", kTable + "INSERT INTO prefs VALUES('lives', 1, 'three');"s, "",
                    "'lives': type int but the value is text"},
        CorruptCase{"IntOutOfRange", kTable + "INSERT INTO prefs VALUES('coins', 1, 2147483648);"s,
                    "", "'coins': int value 2147483648 is outside the 32-bit range"},
        CorruptCase{"FloatWithBlob", kTable + "INSERT INTO prefs VALUES('vol', 2, x'00ff');"s, "",
                    "'vol': type float but the value is blob"},
        CorruptCase{"FloatOutOfRange", kTable + "INSERT INTO prefs VALUES('vol', 2, 1e300);"s, "",
                    "'vol': float value"},
        CorruptCase{"FloatNotSinglePrecision", kTable + "INSERT INTO prefs VALUES('vol', 2, 0.1);"s,
                    "", "'vol': float value"},
        CorruptCase{"StringWithInt", kTable + "INSERT INTO prefs VALUES('name', 3, 12);"s, "",
                    "'name': type string but the value is integer"},
        CorruptCase{"BlobKey", kTable + "INSERT INTO prefs VALUES(x'6b', 1, 1);"s, "", "blob key"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
