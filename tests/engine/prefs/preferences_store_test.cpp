/*
 * Exercises PreferencesStore against real SQLite files, from typed round trips to files it must
 * refuse. The fixture gives each test its own folder and database path, and many tests write
 * through one store, let it close and open the path again, so that what they read came from the
 * file and not from memory. An open store holds its file's lock, so a second Open has to come
 * after the first store is gone, except where the refusal itself is tested. Tests that need a size
 * limit or a foreign lock holder fork a child, which reports through its exit code.
 */
#include "engine/prefs/preferences_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <csignal>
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

// Binary mode keeps the bytes exact for before-and-after comparison. A file that cannot be opened
// gives an empty string rather than an error, so a caller that depends on the content has to check
// for empty itself.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream is flushed and closed on return, so the content is in place
// before a store opens the path.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file through a separate raw connection, the way another program would.
void RunSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // sqlite3_open creates a missing file, which is how the SQL cases get their fresh database. A
  // failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  // The message belongs to SQLite and stays null on success, so it is copied here before being
  // freed.
  const std::string error = message != nullptr ? message : "";
  sqlite3_free(message);
  // Closed before the result is asserted, so that failing SQL does not leave a connection open on
  // the file.
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << error;
}

class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Suite and test name together make the folder unique within one run of the binary.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterised names contain slashes: "PrefsFiles/PrefsCorruptFileTest" becomes
    // "PrefsFiles_PrefsCorruptFileTest". Left in, a slash would nest folders, and the parent that
    // TearDown removes would no longer be the per-process one.
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    // The process id keeps test binaries running at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("onslaught_prefs_" + std::to_string(getpid())) / name;
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Only the path is set; the file does not exist until a test opens a store on it or writes it.
    file_ = dir_ / "prefs.db";
  }
  void TearDown() override {
    // The error_code overloads do not throw on a filesystem error, such as a file that a test
    // never created.
    std::error_code ignored;
    // Gives the owner back the access that the read-only test takes away.
    fs::permissions(file_, fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
    fs::remove(dir_.parent_path(), ignored);  // only when no other test folder is left
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(PrefsStoreTest, EachTypeRoundTripsAcrossReopen) {
  // The s suffix keeps the literal's full length; as a plain char pointer the text would end at
  // the embedded nul, and the test would not notice a store that cuts it there.
  const std::string text = "héllo\nwörld \xF0\x9F\x8E\xAE with\0nul"s;
  {
    // The inner scope destroys the store, and with it the lock, before the file is opened again
    // below.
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
  // An empty string counts as a stored value: the key exists and the getter returns "" instead of
  // the default.
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "default"), "");
}

TEST_F(PrefsStoreTest, OpenCreatesMissingParentFolders) {
  const fs::path nested = dir_ / "a" / "b" / "prefs.db";
  // The temporary store dies at the end of this statement, so the Open two lines down finds the
  // file unlocked.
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

  // Getters do not convert between types. Key "i" holds 5, yet GetFloat returns the default -1 and
  // not 5.0.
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
    // A key has one value of one type, so the string displaces the int, and GetInt falls back to
    // its default after the reopen.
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
    // 42 is not among the values, so a key that went missing cannot pass as a match.
    const float read = store->GetFloat("f" + std::to_string(i), 42.0f);
    // Bits are compared because -0.0f == 0.0f holds, and a lost sign of zero would slip through an
    // ordinary comparison.
    EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(values[i]))
        << "value " << values[i] << " read back as " << read;
  }
}

TEST_F(PrefsStoreTest, NanIsRejectedAndNothingIsStored) {
  auto store = PreferencesStore::Open(file_);
  store->SetFloat("f", 1.0f);
  // The throw has to come before anything changes: the old 1.0 is still there in the open store
  // and, after the reopen, in the file.
  EXPECT_THROW(store->SetFloat("f", std::nanf("")), std::invalid_argument);
  EXPECT_EQ(store->GetFloat("f"), 1.0f);
  store.reset();
  EXPECT_EQ(PreferencesStore::Open(file_)->GetFloat("f"), 1.0f);
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllPersist) {
  {
    auto store = PreferencesStore::Open(file_);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    store->DeleteKey("b");
    // Deleting a key that was never set is not an error.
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
    // A write after DeleteAll has to survive the reopen, which shows that the wipe covers only
    // what came before it.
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
      // The only Int change in this test is SetInt("i", 1), so 1 is the value expected here.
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
  // Stops the test before the indexing below if the count is off. DeleteAll reports one change
  // although "f" and "s" were both still stored, which makes five and not six.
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
  // A deletion carries no value, so the variant holds monostate.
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
    // Each key gets its index plus 100. The last two differ only after their nul; if keys were cut
    // there, both would become "with" and the second would overwrite 107 with 108.
    for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
  }
  auto store = PreferencesStore::Open(file_);
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i) + 100) << "key #" << i;
  }
  // Neither of the keys with an embedded nul may have been stored under its shortened form.
  EXPECT_FALSE(store->HasKey("with"));
  store->DeleteKey("'; DROP TABLE prefs; --");
  store.reset();
  // The table outlived the deletion of the key that looks like a DROP statement, and the key at
  // index 1 still reads 1 + 100.
  EXPECT_EQ(PreferencesStore::Open(file_)->GetInt("a'b\"c"), 101);
}

TEST_F(PrefsStoreTest, ShareHandsTheConnectionOnAndBothPersist) {
  auto first = PreferencesStore::Open(file_);
  first->SetInt("first", 1);
  auto second = first->Share();
  EXPECT_EQ(second->GetInt("first"), 1);
  second->SetInt("second", 2);
  first.reset();  // the shared connection stays open, and so does the file's lock
  // With a zero timeout a locked file is refused at once instead of being waited for.
  EXPECT_THROW(PreferencesStore::Open(file_, std::chrono::milliseconds(0)), PreferencesError);
  second->SetString("shared", "from second");
  second.reset();
  auto third = PreferencesStore::Open(file_);
  EXPECT_EQ(third->GetInt("first"), 1);
  EXPECT_EQ(third->GetInt("second"), 2);
  EXPECT_EQ(third->GetString("shared"), "from second");
}

TEST_F(PrefsStoreTest, SecondStoreInThisProcessIsRefusedWhileTheFirstIsOpen) {
  auto first = PreferencesStore::Open(file_);
  first->SetInt("LevelsUnlocked", 301);
  try {
    // The lock also holds between two stores of the same process, and the refusal carries the same
    // "another process" wording.
    PreferencesStore::Open(file_, std::chrono::milliseconds(0));
    ADD_FAILURE() << "a second store opened the held file";
  } catch (const PreferencesError& error) {
    EXPECT_NE(std::string(error.what()).find("is in use by another process"), std::string::npos)
        << error.what();
  }
  // Destroying the store frees the lock straight away, so the Open that follows succeeds without
  // any wait.
  first.reset();
  EXPECT_EQ(PreferencesStore::Open(file_, std::chrono::milliseconds(0))->GetInt("LevelsUnlocked"),
            301);
}

// A child process holds the store; this process is refused, then waits for it to let go.
TEST_F(PrefsStoreTest, AnotherProcessHoldingTheStoreRefusesOrDelaysThisOne) {
  // Two one-byte signals order the processes: the child writes to ready once it holds the store,
  // and the parent writes to release once it has seen the refusal.
  int ready[2];
  int release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Each side closes the ends it does not use. If the child dies early, the parent's read then
    // returns 0 and fails the test instead of blocking for good.
    close(ready[0]);
    close(release[1]);
    int code = 1;
    try {
      auto store = PreferencesStore::Open(file_);
      store->SetInt("LevelsUnlocked", 301);
      char c = 'r';
      if (write(ready[1], &c, 1) == 1 && read(release[0], &c, 1) == 1) code = 0;
      usleep(200 * 1000);  // still holding the store while the parent waits
    } catch (...) {
    }
    // _exit skips the test framework's shutdown and the static destructors inherited from the
    // parent. The store was already destroyed on leaving the try block, so the lock is free by
    // now.
    _exit(code);
  }
  close(ready[1]);
  close(release[0]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  try {
    PreferencesStore::Open(file_, std::chrono::milliseconds(0));
    ADD_FAILURE() << "opened a store another process holds";
  } catch (const PreferencesError& error) {
    EXPECT_NE(std::string(error.what()).find("is in use by another process"), std::string::npos)
        << error.what();
  }
  ASSERT_EQ(write(release[1], &c, 1), 1);
  // Waiting long enough gets the store once the other process has finished with it.
  auto store = PreferencesStore::Open(file_, std::chrono::milliseconds(10000));
  // The value was written by the child, so reading it shows that the waiting Open sees the other
  // process's saved data.
  EXPECT_EQ(store->GetInt("LevelsUnlocked"), 301);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close(ready[0]);
  close(release[1]);
}

// Runs `body` in a child process whose files may not grow beyond `bytes` (as on a full disk); the
// child's exit code is body's result.
template <class Body>
int WithFileSizeLimit(std::uintmax_t bytes, Body body) {
  // The limit is set in a child because it applies to the whole process and would otherwise hit
  // later tests. Test assertions made in the child would not reach the parent, so the body returns
  // a distinct number for each way it can fail.
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    // 99 means the limit could not be set and 98 that the body threw; the bodies use small
    // numbers, and -1 below stands for a failed fork or wait or a child that did not exit
    // normally.
    int code = 99;
    try {
      const rlimit limit{bytes, bytes};
      if (setrlimit(RLIMIT_FSIZE, &limit) == 0) code = body();
    } catch (...) {
      code = 98;
    }
    _exit(code);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(PrefsStoreTest, WriteThatCannotBeSavedKeepsTheOldValueAndIsCounted) {
  PreferencesStore::Open(file_)->SetString("k", "old");
  // With the current size as the limit, existing pages can still be rewritten but the database
  // cannot grow. That separates the 100000-character write, which must fail, from the short one,
  // which must succeed.
  const std::uintmax_t size = fs::file_size(file_);
  const int code = WithFileSizeLimit(size, [&] {
    auto store = PreferencesStore::Open(file_);
    int notifications = 0;
    store->SetObserver([&](const PrefsChange&) { ++notifications; });
    try {
      store->SetString("k", std::string(100000, 'x'));  // needs the file to grow
      return 1;
    } catch (const PreferencesError& error) {
      if (std::string(error.what()).find("'k'") == std::string::npos) return 2;
    }
    // A refused write leaves no trace: the old value is still read and the observer was not
    // called.
    if (store->GetString("k") != "old" || notifications != 0) return 3;
    if (store->failedWrites() != 1 || store->lastFailure().find("'k'") == std::string::npos) {
      return 4;
    }
    store->SetString("k", "new");  // fits: a later write still works
    // The count covers failures only, so the successful write leaves it at 1.
    return store->failedWrites() == 1 ? 0 : 5;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(PreferencesStore::Open(file_)->GetString("k"), "new");
}

// A store that keeps failed writes: the caller sees no error and reads the new value for as long
// as the store object lives, the write is counted and reported to the observer as lost, and the
// file keeps what it had.
TEST_F(PrefsStoreTest, FailedWriteKeptInMemoryWhenAsked) {
  PreferencesStore::Open(file_)->SetString("k", "old");
  // Stored up front so that the later SetInt on "small" updates an existing row and needs no extra
  // room.
  PreferencesStore::Open(file_)->SetInt("small", 1);
  const std::uintmax_t size = fs::file_size(file_);
  const int code = WithFileSizeLimit(size, [&] {
    auto store = PreferencesStore::Open(file_);
    store->KeepFailedWrites(true);
    std::vector<PrefsChange> changes;
    store->SetObserver([&](const PrefsChange& c) { changes.push_back(c); });
    const std::string big(100000, 'x');
    store->SetString("k", big);  // needs the file to grow: refused, and not thrown
    if (store->GetString("k") != big) return 1;
    if (store->failedWrites() != 1 || store->lastFailure().find("'k'") == std::string::npos) {
      return 2;
    }
    // The observer is still told of the change, with the same text in lost as lastFailure returns;
    // for a saved write lost is empty.
    if (changes.size() != 1 || changes[0].lost != store->lastFailure() || changes[0].key != "k") {
      return 3;
    }
    store->SetInt("small", 7);  // an update in place fits: saved, nothing lost
    if (changes.size() != 2 || !changes[1].lost.empty() || store->failedWrites() != 1) return 4;
    // The file never got the big text: another store object on the connection reads the old one.
    if (store->Share()->GetString("k") != "old") return 5;
    return 0;
  });
  EXPECT_EQ(code, 0);
  auto reopened = PreferencesStore::Open(file_);
  EXPECT_EQ(reopened->GetString("k"), "old");
  EXPECT_EQ(reopened->GetInt("small"), 7);
}

TEST_F(PrefsStoreTest, StoreThatCannotBeWrittenIsRefusedAtOpen) {
  PreferencesStore::Open(file_)->SetInt("k", 1);
  const std::string before = ReadBytes(file_);
  // One byte is less than any database needs, so Open has to find out that the file cannot be
  // written before a caller relies on it.
  const int code = WithFileSizeLimit(1, [&] {
    try {
      PreferencesStore::Open(file_);
      return 1;
    } catch (const PreferencesError& error) {
      return std::string(error.what()).find("cannot be written") != std::string::npos ? 0 : 2;
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadBytes(file_), before);
}

// Root writes through a read-only mode, so there the case cannot be made and the test is skipped.
TEST_F(PrefsStoreTest, ReadOnlyFileIsRefusedAtOpenSkippedAsRoot) {
  PreferencesStore::Open(file_)->SetInt("k", 1);
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Asks the system whether this process may write, rather than looking at the mode bits, which do
  // not bind root.
  if (access(file_.c_str(), W_OK) == 0) {
    GTEST_SKIP() << "running as root: the store file stays writable after chmod 444, so no "
                    "read-only store can be made here";
  }
  try {
    PreferencesStore::Open(file_);
    ADD_FAILURE() << "a read-only store was accepted";
  } catch (const PreferencesError& error) {
    EXPECT_NE(std::string(error.what()).find("cannot be written"), std::string::npos)
        << error.what();
  }
}

// A damaged or foreign file is refused at Open, with a message naming the file and the place, and
// is left byte for byte as it was.
struct CorruptCase {
  std::string name;
  std::string sql;       // run on a fresh database; empty when `bytes` is used instead
  std::string bytes;     // raw file content
  std::string expected;  // fragment the error message must contain
};

// The fixed seed gives the same bytes on every run. The prefix counts towards the size: the
// 16-byte SQLite signature with size 8192 is followed by 8176 random bytes.
std::string Garbage(size_t size, std::string prefix = "") {
  std::mt19937 random(1234);
  std::string bytes = std::move(prefix);
  while (bytes.size() < size) bytes += static_cast<char>(random() & 0xff);
  return bytes;
}

// The table the store accepts; cases that build on it add a single flaw each, so that the expected
// message can come only from that flaw. It is a plain char pointer, so the text appended to it
// needs the s suffix to form a std::string.
constexpr const char* kTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";

class PrefsCorruptFileTest : public PrefsStoreTest,
                             public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PrefsCorruptFileTest, IsRefusedAndLeftUnchanged) {
  const CorruptCase& c = GetParam();
  // Exactly one source is used: SQL when there is any, otherwise the raw bytes.
  if (c.sql.empty()) {
    WriteBytes(file_, c.bytes);
  } else {
    RunSql(file_, c.sql);
  }
  const std::string before = ReadBytes(file_);
  // Catches a fixture file that could not be read, which would arrive here as empty content.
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
  // A leftover rollback journal would mean that Open began a change to the file and did not finish
  // it.
  EXPECT_FALSE(fs::exists(file_.string() + "-journal"));
}

// Type codes are 1 for int, 2 for float and 3 for string. The range cases sit just past what is
// allowed: 2147483648 is one more than the largest 32-bit int, and the double 0.1 has no exact
// float equal, so it cannot have come from SetFloat. The lambda at the end names each test after
// its case, so case names must be unique and made of letters, digits or underscores.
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
        CorruptCase{
            "TriggerThatWipesTheTable",
            kTable + "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;"s, "",
            "schema objects that are not ours (trigger 'wipe')"},
        // Found by fuzz_prefs: committing even an unchanged transaction rewrote its header.
        CorruptCase{
            "DamagedTreeWithStaleHeader", "",
            ReadBytes(fs::path(ONSLAUGHT_FIXTURES_DIR) / "engine/prefs/damaged_tree.sqlite"),
            "database disk image is malformed"},
        CorruptCase{"ViewBesideTheTable", kTable + "CREATE VIEW v AS SELECT * FROM prefs;"s, "",
                    "schema objects that are not ours (view 'v')"},
        CorruptCase{"ExtraIndex", kTable + "CREATE INDEX by_type ON prefs(type);"s, "",
                    "schema objects that are not ours (index 'by_type')"},
        CorruptCase{"ExtraTable", kTable + "CREATE TABLE other(x);"s, "",
                    "schema objects that are not ours (table 'other')"},
        CorruptCase{"CheckConstraint",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL "
                    "CHECK(type < 2), value);",
                    "", "declared differently from ours"},
        CorruptCase{"WithoutRowid",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                    "value) WITHOUT ROWID;",
                    "", "declared differently from ours"},
        CorruptCase{"BlobKey", kTable + "INSERT INTO prefs VALUES(x'6b', 1, 1);"s, "", "blob key"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
