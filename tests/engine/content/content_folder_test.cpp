/*
 * Loads content from a real folder on disk and checks which entries the loader refuses, and which
 * it leaves alone. The fixture writes a minimal valid folder, and each test then adds or breaks
 * entries before calling LoadDirectory. Links, loops and FIFOs need a real file system, which is
 * why the files are not given in memory here.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

class ContentFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::RegisterTestComponents();
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir_ = fs::path(::testing::TempDir()) / ("content_folder_" + std::to_string(getpid()));
    // Clears what an earlier run or an earlier table row left. remove_all deletes symbolic links
    // without following them, so a link back to the folder does no harm.
    fs::remove_all(dir_);
    Write("build.json", R"({"scenes": ["only"]})");
    Write("scenes/only.json", R"({"name": "Only"})");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir_ / rel).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it.
    std::ofstream(dir_ / rel) << text;
  }

  fs::path dir_;
};

TEST_F(ContentFolderTest, UnusableEntriesAreRefusedWithTheirPath) {
  struct Case {
    std::string label;
    std::function<void(const fs::path&)> make;
    std::string file;  // relative to the folder
    // The whole message after the path and a colon, compared exactly.
    std::string what;
  };
  const std::vector<Case> cases = {
      {"no build list", [](const fs::path& d) { fs::remove(d / "build.json"); }, "build.json",
       "missing: not a content folder"},
      {"build list is a folder",
       [](const fs::path& d) {
         // The file has to go first, since a folder cannot be created over it.
         fs::remove(d / "build.json");
         fs::create_directory(d / "build.json");
       },
       "build.json", "is a folder, not a file"},
      {"loop of links in a scene folder",
       [](const fs::path& d) { fs::create_symlink(d / "scenes/loop", d / "scenes/loop"); },
       "scenes/loop", "is a loop of symbolic links"},
      {"link to a folder in the text folder",
       [](const fs::path& d) {
         fs::create_directories(d / "text");
         fs::create_directory_symlink(d, d / "text/up");
       },
       "text/up", "is a folder, not a file"},
      {"FIFO at the top",
       [](const fs::path& d) { ASSERT_EQ(mkfifo((d / "pipe").c_str(), 0600), 0); }, "pipe",
       "is not a regular file (a FIFO, socket or device)"},
  };
  for (const Case& c : cases) {
    // Rebuilds the valid folder so that each row has just its own fault.
    SetUp();
    c.make(dir_);
    try {
      engine::Content::LoadDirectory(dir_);
      // Records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << c.label << ": no error";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.file(), (dir_ / c.file).string()) << c.label;
      EXPECT_EQ(std::string(e.what()), (dir_ / c.file).string() + ": " + c.what) << c.label;
    }
  }
}

// Only the files at the top and the scene, template and text folders are read: other folders may
// hold anything, even entries that cannot be read.
TEST_F(ContentFolderTest, OtherFoldersAreNotRead) {
  fs::create_directories(dir_ / "other");
  // Opening a FIFO for reading normally blocks until a writer appears, so a loader that tried to
  // read it would hang here.
  ASSERT_EQ(mkfifo((dir_ / "other/pipe").c_str(), 0600), 0);
  fs::create_symlink(dir_ / "other/loop", dir_ / "other/loop");
  // Leads back to the top folder, so a walk that followed it would go round in circles.
  fs::create_directory_symlink(dir_, dir_ / "other/up");
  // A link to a folder is passed over at the top, whereas the same kind of link inside the text
  // folder is refused in the test above.
  fs::create_directory_symlink(dir_ / "other", dir_ / "linked");
  Write("notes.txt", "kept");
  Write("text/intro.txt", "hello");
  const auto content = engine::Content::LoadDirectory(dir_);
  EXPECT_EQ(content->sceneCount(), 1u);
  EXPECT_EQ(content->File("notes.txt"), "kept");
  EXPECT_EQ(content->Text("intro"), "hello");
  for (const auto& [path, text] : content->files()) {
    EXPECT_FALSE(path.starts_with("other/") || path.starts_with("linked/")) << path;
  }
}

}  // namespace
