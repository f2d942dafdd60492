#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/launch/launch_from.h"
#include "platform/core/data_error.h"
#include "platform/world/world.h"
#include "platform/world/world_driver.h"

namespace platformtest {

// One launch on an empty scene, its outside world played from a World file's text, for testing
// a vendor's stand-in through its client calls. Frames are a tenth of a second.
class StandInTest : public ::testing::Test {
 protected:
  void Start(const std::string& worldJson = "{}") {
    auto content = engine::Content::FromFiles(
        {{"build.json", R"({"scenes": ["empty"]})"}, {"scenes/empty.json", R"({"name": "E"})"}},
        "test");
    driver_ = std::make_unique<platform::WorldDriver>(platform::World::Parse(worldJson, "w.json"));
    engine::EngineConfig config;
    config.frameTime = 0.1;
    engine_ = std::make_unique<engine::Engine>(engine::LaunchFrom(content), config);
    scope_ = std::make_unique<engine::Engine::Scope>(*engine_);
    engine_->trace().SetOutput(&trace_);
    engine_->SetPlatformStep([this] { driver_->Step(*engine_); });
    driver_->Begin(*engine_);
    engine_->scenes().LoadSceneNow(0);
  }
  void TearDown() override {
    scope_.reset();
    engine_.reset();
  }

  engine::Engine& engine() { return *engine_; }
  // Runs frames until `seconds` more of unscaled time went by.
  void RunFor(double seconds) {
    const double until = engine_->time().unscaledTime + seconds - 1e-9;
    while (engine_->time().unscaledTime < until) engine_->RunFrame();
  }
  // An object for callbacks to be for; DestroyNow(...) frees it at once.
  engine::GameObject& Owner(const std::string& name = "Owner") {
    return engine_->CreateObject(name);
  }
  void DestroyNow(engine::GameObject& o) { engine_->DestroyNow(o); }
  std::string trace() const { return trace_.str(); }

 private:
  std::ostringstream trace_;
  std::unique_ptr<platform::WorldDriver> driver_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Engine::Scope> scope_;
};

// A World file's bad section and the error it must give, naming the file and the key.
struct BadWorld {
  const char* json;
  const char* message;
};

inline void ExpectWorldErrors(std::initializer_list<BadWorld> cases) {
  for (const BadWorld& c : cases) {
    try {
      platform::World::Parse(c.json, "w.json");
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const platform::DataError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace platformtest
