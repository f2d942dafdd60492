/*
 * Checks what an engine is given at launch: text resources, the random seed, its built-in frame
 * systems and the preferences store. The tests build content from an in-memory map of files, turn
 * it into launch parts with LaunchFrom and construct engines directly instead of through the
 * shared fixture. Faulty content is refused while it is being built, and missing content when the
 * parts or the engine are made.
 */
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/input/input_system.h"
#include "engine/launch/launch_from.h"
#include "engine/prefs/preferences_store.h"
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
    // A resource's name leaves out the "text/" folder and the extension but keeps any subfolder,
    // as in "levels/intro".
    EXPECT_EQ(e.resources().LoadText("AdsConfig"), R"({"a": 1})");
    EXPECT_EQ(e.resources().LoadText("levels/intro"), "hello");
    EXPECT_FALSE(e.resources().Has("missing"));
    for (int i = 0; i < 5; ++i) d.push_back(e.random().NextUInt());
  }
  // Two separate engines with seed 42 must give the same five numbers, so no random state may
  // carry over from one engine to the next.
  EXPECT_EQ(draws[0], draws[1]);
  config.seed = 43;
  engine::Engine other(engine::LaunchFrom(content), config);
  EXPECT_NE(other.random().NextUInt(), draws[0][0]);
}

TEST(LaunchServicesTest, TwoTextFilesWithOneNameAreAContentError) {
  RegisterTestComponents();
  auto files = SceneFiles({{"s", R"({"name": "S"})"}});
  files["text/AdsConfig.json"] = "{}";
  // Without their extensions both files would be called "AdsConfig", and a load by name could not
  // tell them apart.
  files["text/AdsConfig.txt"] = "{}";
  EXPECT_THROW(engine::Content::FromFiles(files, "t"), engine::ContentError);
}

// The engine's frame systems are made with it: a click queued before anything touched the UI is
// still carried out (here: refused) by the first frame's click pass.
TEST(LaunchServicesTest, TheFrameSystemsServeFromTheFirstFrame) {
  RegisterTestComponents();
  engine::Engine e(
      engine::LaunchFrom(engine::Content::FromFiles(SceneFiles({{"s", R"({"name": "S"})"}}), "t")),
      {});
  engine::Engine::Scope scope(e);
  e.scenes().LoadSceneNow(0);
  std::vector<std::string> warnings;
  e.log().AddListener([&](engine::LogLevel level, const std::string& text) {
    if (level == engine::LogLevel::Warning) warnings.push_back(text);
  });
  e.State<engine::InputSystem>().QueueClick(
      engine::Handle<engine::GameObject>(e.CreateObject("Plain")));
  e.RunFrame();
  ASSERT_EQ(warnings.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the reason for the refusal open.
  EXPECT_EQ(warnings[0].rfind("click on \"Plain\" refused: ", 0), 0u) << warnings[0];
}

TEST(LaunchServicesTest, AnEngineNeedsContentAndAPreferencesStore) {
  RegisterTestComponents();
  EXPECT_THROW(engine::LaunchFrom(nullptr), std::invalid_argument);
  EXPECT_THROW(engine::Engine(engine::LaunchParts{}, {}), std::invalid_argument);
  engine::LaunchParts parts =
      engine::LaunchFrom(engine::Content::FromFiles(SceneFiles({{"s", R"({"name": "S"})"}}), "t"));
  // A missing store maker does not stop the engine from being built. The error comes when prefs()
  // is called with no store set, and SetPrefs puts that right afterwards.
  parts.makePrefs = nullptr;
  engine::Engine e(std::move(parts), {});
  EXPECT_THROW(e.prefs(), std::logic_error);
  e.SetPrefs(engine::PreferencesStore::InMemory());
  e.prefs().SetInt("k", 3);
  EXPECT_EQ(e.prefs().GetInt("k"), 3);
}

}  // namespace
