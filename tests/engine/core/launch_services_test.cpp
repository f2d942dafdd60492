#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/launch/launch_from.h"
#include "engine/resources/resources.h"

using namespace enginetest;

namespace {

TEST(LaunchServicesTest, TextResourcesComeFromTheContentAndRandomFromTheSeed) {
  RegisterTestComponents();
  auto files = SceneFiles({{"s", R"({"name": "S"})"}});
  files["text/AdsConfig.json"] = R"({"a": 1})";
  files["text/levels/intro.txt"] = "hello";
  auto content = engine::Content::FromFiles(files, "t");
  engine::EngineConfig config;
  config.seed = 42;
  std::vector<uint32_t> draws[2];
  for (auto& d : draws) {
    engine::Engine e(engine::LaunchFrom(content), config);
    engine::Engine::Scope scope(e);
    EXPECT_EQ(e.resources().LoadText("AdsConfig"), R"({"a": 1})");
    EXPECT_EQ(e.resources().LoadText("levels/intro"), "hello");
    EXPECT_FALSE(e.resources().Has("missing"));
    for (int i = 0; i < 5; ++i) d.push_back(e.random().NextUInt());
  }
  EXPECT_EQ(draws[0], draws[1]);
  config.seed = 43;
  engine::Engine other(engine::LaunchFrom(content), config);
  EXPECT_NE(other.random().NextUInt(), draws[0][0]);
}

TEST(LaunchServicesTest, TwoTextFilesWithOneNameAreAContentError) {
  RegisterTestComponents();
  auto files = SceneFiles({{"s", R"({"name": "S"})"}});
  files["text/AdsConfig.json"] = "{}";
  files["text/AdsConfig.txt"] = "{}";
  EXPECT_THROW(engine::Content::FromFiles(files, "t"), engine::ContentError);
}

}  // namespace
