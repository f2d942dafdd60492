/*
 * Gives the game tests a real engine running on a content folder and collects what it logs and
 * traces. A derived fixture calls SetUp to register the component types, then Start, which builds
 * the engine, attaches the listeners and loads the first scene. Tests advance the game frame by
 * frame and read the collected lines and records through the counting helpers. TearDown takes the
 * engine apart before the fixture's own storage goes away.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/trace.h"
#include "engine/launch/launch_from.h"
#include "engine/meta/registry.h"
#include "engine/register_engine.h"
#include "game/register_game.h"
#include "sdk/register_sdk.h"

namespace gametest {

// SetUp calls this for every test on the one global registry, so registering the same types
// repeatedly has to be harmless.
inline void RegisterComponents() {
  engine::Registry& registry = engine::Registry::Global();
  engine::RegisterEngineComponents(registry);
  sdk::RegisterSdkComponents(registry);
  game::RegisterGameComponents(registry);
}

inline std::string FixtureDir(std::string_view name) {
  return std::string(ONSLAUGHT_FIXTURES_DIR) + "/game/" + std::string(name);
}

// An engine on a content folder, with its log lines and trace records kept for assertions.
class GameFixture : public ::testing::Test {
 protected:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  void SetUp() override { RegisterComponents(); }
  void TearDown() override {
    // The scope was made from the engine, so it has to go first.
    scope_.reset();
    engine_.reset();
  }

  // Starts a launch on the content folder and loads the scene at `firstScene`.
  void Start(const std::string& contentDir, int firstScene = 0) {
    Launch(contentDir);
    engine_->scenes().LoadSceneNow(firstScene);
  }
  // The same with the scene named `firstScene`: a launch that skips the splash, whose start-up
  // would go on to the main menu.
  void Start(const std::string& contentDir, std::string_view firstScene) {
    Launch(contentDir);
    engine_->scenes().LoadSceneNow(engine_->content().BuildIndexOf(firstScene));
  }

  // The listeners are attached before a scene is loaded, so messages and records from loading are
  // kept as well. They write into this fixture and must not outlive it.
  void Launch(const std::string& contentDir) {
    engine_ = std::make_unique<engine::Engine>(
        engine::LaunchFrom(engine::Content::LoadDirectory(contentDir)), engine::EngineConfig{});
    scope_ = std::make_unique<engine::Engine::Scope>(*engine_);
    engine_->log().AddListener([this](engine::LogLevel level, const std::string& text) {
      lines_.push_back({level, text});
    });
    engine_->trace().SetListener(
        [this](const engine::Trace::Fields& record) { records_.push_back(record); });
  }

  engine::Engine& engine() { return *engine_; }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame();
  }
  // Runs frames until `seconds` of game time have passed since launch.
  void RunUntil(double seconds) {
    while (engine_->time().time + engine::kTimeEpsilon < seconds) engine_->RunFrame();
  }
  int activeIndex() { return engine_->scenes().GetActiveScene().buildIndex(); }

  // Throws on an unknown path, so a test gets the missing path in its failure message instead of
  // dereferencing null.
  engine::GameObject& Object(std::string_view path) {
    engine::GameObject* o = engine_->FindByPath(path);
    if (o == nullptr) throw std::runtime_error("no object at " + std::string(path));
    return *o;
  }

  const std::vector<Line>& lines() const { return lines_; }
  // Counts lines whose level and entire text match; a line that merely contains the text does not
  // count.
  int CountLines(engine::LogLevel level, std::string_view text) const {
    int n = 0;
    for (const Line& l : lines_) n += (l.level == level && l.text == text) ? 1 : 0;
    return n;
  }
  int CountLevel(engine::LogLevel level) const {
    int n = 0;
    for (const Line& l : lines_) n += l.level == level ? 1 : 0;
    return n;
  }
  // Returned as non-const so that a test can clear the records and count only what follows.
  std::vector<engine::Trace::Fields>& records() { return records_; }
  int CountRecords(std::string_view kind, std::string_view key, std::string_view value) const {
    int n = 0;
    for (const auto& r : records_) {
      // The key's presence is tested before its value is read, so records without that field
      // simply do not match.
      n += (r["kind"] == kind && r.contains(key) && r[std::string(key)] == value) ? 1 : 0;
    }
    return n;
  }

 private:
  // Members are destroyed in reverse order, which would free lines_ and records_ while the engine
  // and its listeners still exist. TearDown avoids that by resetting the engine earlier.
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Engine::Scope> scope_;
  std::vector<Line> lines_;
  std::vector<engine::Trace::Fields> records_;
};

}  // namespace gametest
