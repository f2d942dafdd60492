/*
 * Gives engine tests a running engine built from scene JSON held in memory, and components that
 * record what the engine calls on them. SetUp registers the component types; a test then calls
 * Start or StartEmpty, which builds the content, creates the engine, enters its scope and loads
 * the first scene. Probe steps append to a Journal kept in the engine's state, which the fixture
 * reads back. The fixture's accessors need Start to have run, since engine_ is null before it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/launch/launch_from.h"
#include "engine/meta/registry.h"
#include "engine/register_engine.h"

namespace enginetest {

// What probes saw, in order: "Name.Step".
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string s) { lines.push_back(std::move(s)); }
};

// Goes through Engine::Current(), while the fixture's lines() asks engine_ directly; both reach
// the same Journal as long as engine_ is the current engine.
inline Journal& journal() {
  return engine::Engine::Current().State<Journal>();
}

// A component that records each step it takes, by its object's name.
class Probe : public engine::Component {
 public:
  int pings = 0;
  float speed = 0.0f;
  engine::Handle<engine::GameObject> other;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
  void Ping() {
    ++pings;
    Note("Ping");
  }
  void Note(const std::string& step) { journal().Add(name() + "." + step); }
};

// A component that only takes part in the per-frame step.
class Ticker : public engine::Component {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

// Runs before every fixture test against the global registry, so registering the same types again
// in one process has to work.
inline void RegisterTestComponents() {
  engine::RegisterEngineComponents(engine::Registry::Global());
  engine::Registry::Global()
      .Register<Probe>("Probe")
      .Field("pings", &Probe::pings)
      .Field("speed", &Probe::speed)
      .Field("other", &Probe::other)
      .Op("Ping", &Probe::Ping);
}

// Content with the given scenes (file stem -> scene JSON), in build order.
inline engine::Content::Files SceneFiles(
    const std::vector<std::pair<std::string, std::string>>& scenes) {
  engine::Content::Files files;
  std::string build = "{\"scenes\": [";
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    // Puts a comma before each name but the first: stems a and b give {"scenes": ["a", "b"]}.
    // Stems are pasted in unescaped, so they must hold no quote or backslash.
    build += (i ? ", \"" : "\"") + scenes[i].first + "\"";
    files["scenes/" + scenes[i].first + ".json"] = scenes[i].second;
  }
  files["build.json"] = build + "]}";
  return files;
}

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestComponents(); }

  // Starts an engine on the given scenes and loads the first.
  void Start(const std::vector<std::pair<std::string, std::string>>& scenes,
             engine::Content::Files extra = {}) {
    auto files = SceneFiles(scenes);
    files.merge(extra);
    engine_ = std::make_unique<engine::Engine>(
        engine::LaunchFrom(engine::Content::FromFiles(files, "test")), engine::EngineConfig{});
    // Entered before the scene loads, because a Probe step run during the load writes through
    // Engine::Current().
    scope_ = std::make_unique<engine::Engine::Scope>(*engine_);
    engine_->scenes().LoadSceneNow(0);
  }
  void StartEmpty() { Start({{"empty", R"({"name": "Empty"})"}}); }

  void TearDown() override {
    // The scope was made from *engine_, so it has to go before the engine does.
    scope_.reset();
    engine_.reset();
  }

  engine::Engine& engine() { return *engine_; }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame();
  }
  std::vector<std::string>& lines() { return engine_->State<Journal>().lines; }
  // Leaves the journal empty, so the next call returns only what was logged in between.
  std::vector<std::string> TakeLines() { return std::exchange(lines(), {}); }

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Engine::Scope> scope_;
};

}  // namespace enginetest
