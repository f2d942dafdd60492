#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/trace.h"
#include "engine/launch/launch_from.h"
#include "platform/world/world.h"
#include "platform/world/world_driver.h"

namespace sdktest {

// One launch on an empty scene with its outside world played from a World file's text: the SDK's
// per-launch services without the game's content or a Kavaro object. Frames are a tenth of a
// second; log lines and trace records are kept.
class SdkServicesTest : public ::testing::Test {
 protected:
  // A fresh launch (the one before, if any, ends first).
  void Start(const std::string& worldJson = "{}") {
    TearDown();
    records_.clear();
    auto content = engine::Content::FromFiles(
        {{"build.json", R"({"scenes": ["empty"]})"}, {"scenes/empty.json", R"({"name": "E"})"}},
        "test");
    driver_ = std::make_unique<platform::WorldDriver>(platform::World::Parse(worldJson, "w.json"));
    engine::EngineConfig config;
    config.frameTime = 0.1;
    engine_ = std::make_unique<engine::Engine>(engine::LaunchFrom(content), config);
    scope_ = std::make_unique<engine::Engine::Scope>(*engine_);
    engine_->trace().SetListener([this](const engine::Trace::Fields& r) { records_.push_back(r); });
    engine_->SetPlatformStep([this] { driver_->Step(*engine_); });
    driver_->Begin(*engine_);
    engine_->scenes().LoadSceneNow(0);
  }
  void TearDown() override {
    scope_.reset();
    engine_.reset();
  }

  engine::Engine& engine() { return *engine_; }

  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& r : records_) {
      if (r["kind"] == "log") out.push_back(r["text"].get<std::string>());
    }
    return out;
  }
  int Count(std::string_view text) const {
    int n = 0;
    for (const std::string& l : Lines()) n += l == text ? 1 : 0;
    return n;
  }
  // "service name" of every analytics event, in the order the services were handed them.
  std::vector<std::string> EventOrder() const {
    std::vector<std::string> out;
    for (const auto& r : records_) {
      if (r["kind"] == "analytics" && r.contains("name")) {
        out.push_back(r["service"].get<std::string>() + " " + r["name"].get<std::string>());
      }
    }
    return out;
  }
  // Analytics records of a service with this event name.
  std::vector<engine::Trace::Fields> Events(std::string_view service, std::string_view name) const {
    std::vector<engine::Trace::Fields> out;
    for (const auto& r : records_) {
      if (r["kind"] == "analytics" && r["service"] == service && r.contains("name") &&
          r["name"] == name) {
        out.push_back(r);
      }
    }
    return out;
  }

 private:
  std::vector<engine::Trace::Fields> records_;
  std::unique_ptr<platform::WorldDriver> driver_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Engine::Scope> scope_;
};

}  // namespace sdktest
