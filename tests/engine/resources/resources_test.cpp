/*
 * Turns folders of files into named texts and checks the names they get, the content kept under
 * them and the errors raised. The folder tests fill a directory of their own with Write and only
 * then call FromDirectory, which reads the texts at that moment. The remaining tests add texts in
 * memory and check replacement and the names that are refused.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class ResourcesDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name are both in the path, so test processes running side by
    // side do not delete each other's files.
    dir_ = fs::temp_directory_path() / ("onslaught_resources_" + std::to_string(getpid())) /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // An earlier process with the same id may have died before TearDown, and its leftover files
    // would show up in Names().
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // With an error code the removals report failure instead of throwing, so cleanup cannot fail a
    // test.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    fs::remove(dir_.parent_path(), ignored);  // only when no other test folder is left
  }

  void Write(const fs::path& relative, const std::string& text) {
    // An ofstream does not create folders, so the parents must exist before it opens the file.
    fs::create_directories((dir_ / relative).parent_path());
    std::ofstream out(dir_ / relative, std::ios::binary);
    // Binary mode and an explicit size keep "\r\n" and embedded zero bytes exactly as given.
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }

  fs::path dir_;
};

TEST_F(ResourcesDirTest, LoadsEveryFileByRelativeNameWithoutExtension) {
  // The s suffix keeps the bytes after \0; a plain literal converted to a string would end there.
  const std::string binaryish = "line1\r\nline2\0tail"s;
  Write("AdsConfig.json", R"({"placement":"rewarded"})");
  Write("levels/intro.txt", binaryish);
  Write("levels/deep/boss.v2.yaml", "boss");
  Write("README", "no extension");
  fs::create_directories(dir_ / "empty");

  const Resources resources = Resources::FromDirectory(dir_);
  // Only the last extension goes, so "boss.v2.yaml" becomes "boss.v2". The names come sorted by
  // byte value, capitals before small letters.
  EXPECT_EQ(resources.Names(), (std::vector<std::string>{"AdsConfig", "README",
                                                         "levels/deep/boss.v2", "levels/intro"}));
  EXPECT_EQ(resources.LoadText("AdsConfig"), R"({"placement":"rewarded"})");
  EXPECT_EQ(resources.LoadText("levels/intro"), binaryish);
  EXPECT_EQ(resources.LoadText("levels/deep/boss.v2"), "boss");
  EXPECT_EQ(resources.LoadText("README"), "no extension");
  EXPECT_FALSE(resources.Has("AdsConfig.json"));
  EXPECT_FALSE(resources.Has("empty"));
  EXPECT_FALSE(resources.LoadText("intro").has_value());
}

TEST_F(ResourcesDirTest, NameClashNamesBothFiles) {
  Write("Config.json", "a");
  Write("Config.txt", "b");
  try {
    // Both files reduce to the name "Config", so neither could be chosen without hiding the other.
    Resources::FromDirectory(dir_);
    FAIL() << "clash accepted";
  } catch (const ResourcesError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find((dir_ / "Config.json").string()), std::string::npos) << message;
    EXPECT_NE(message.find((dir_ / "Config.txt").string()), std::string::npos) << message;
  }
}

TEST_F(ResourcesDirTest, MissingFolderIsAnErrorNamingIt) {
  const fs::path missing = dir_ / "missing";
  try {
    Resources::FromDirectory(missing);
    FAIL() << "missing folder accepted";
  } catch (const ResourcesError& error) {
    EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
  }
}

TEST_F(ResourcesDirTest, LoadedTextsDoNotFollowLaterFileChanges) {
  Write("Config.txt", "original");
  const Resources resources = Resources::FromDirectory(dir_);
  Write("Config.txt", "changed");
  Write("Added.txt", "new");
  EXPECT_EQ(resources.LoadText("Config"), "original");
  EXPECT_FALSE(resources.Has("Added"));
}

TEST(ResourcesTest, AddTextAddsAndReplaces) {
  Resources resources;
  EXPECT_FALSE(resources.Has("AdsConfig"));
  resources.AddText("AdsConfig", "one");
  resources.AddText("AdsConfig", "two");
  EXPECT_TRUE(resources.Has("AdsConfig"));
  EXPECT_EQ(resources.LoadText("AdsConfig"), "two");
  EXPECT_FALSE(resources.LoadText("adsconfig").has_value());
}

TEST(ResourcesTest, EscapingAndAbsoluteNamesAreRejected) {
  Resources resources;
  resources.AddText("secret", "x");
  // "a/../secret" would resolve to the stored "secret", yet it is refused by its form. Lookups
  // answer such names quietly, while AddText throws.
  for (std::string_view name : {"", "..", "../secret", "a/../secret", "secret/..", "/secret",
                                "/etc/passwd", "\\secret", "C:secret", "c:/secret"}) {
    EXPECT_FALSE(Resources::IsValidName(name)) << name;
    EXPECT_FALSE(resources.Has(name)) << name;
    EXPECT_FALSE(resources.LoadText(name).has_value()) << name;
    EXPECT_THROW(resources.AddText(name, "y"), std::invalid_argument) << name;
  }
  EXPECT_EQ(resources.Names(), std::vector<std::string>{"secret"});
}

}  // namespace
}  // namespace engine
