#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/launch/app.h"
#include "app/launch/registration.h"
#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "platform/core/services.h"
#include "platform/world/world.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/openads/open_ads_manager.h"

namespace sdktest {

inline std::shared_ptr<const engine::Content> ShippedContent() {
  static const auto content = [] {
    app::RegisterComponents();
    return engine::Content::LoadDirectory(ONSLAUGHT_CONTENT_DIR);
  }();
  return content;
}

// The shipped "AdsConfig" as JSON, to derive remote copies from.
inline nlohmann::ordered_json ShippedAdsConfig() {
  return nlohmann::ordered_json::parse(*ShippedContent()->resources().LoadText("AdsConfig"));
}

// Every slot's Network in every entry set to `network` (0 names neither).
inline nlohmann::ordered_json WithEveryNetwork(nlohmann::ordered_json config, int network) {
  for (auto& [entry, value] : config.items()) {
    for (auto& [slot, fields] : value.items()) {
      if (fields.is_object() && fields.contains("Network")) fields["Network"] = network;
    }
  }
  return config;
}

// A world over the default one: `extra` keys, and a remote "AdsConfig" when given.
inline std::string WorldWith(nlohmann::ordered_json extra,
                             std::optional<std::string> remoteAdsConfig = std::nullopt) {
  if (remoteAdsConfig) {
    extra["remoteConfig"]["values"]["AdsConfig"] = *remoteAdsConfig;
    extra["remoteConfig"]["values"]["LTVjson_Android"] = R"({"ltvjson":{}})";
  }
  return extra.dump();
}

// One launch of the shipped content (autopilot off) on a world, its log lines and trace
// records kept; run to a time, then inspect.
class SdkLaunch : public ::testing::Test {
 protected:
  void SetUp() override { app::RegisterComponents(); }
  void TearDown() override { app_.reset(); }

  void Launch(const std::string& worldJson = "{}",
              std::optional<std::filesystem::path> prefs = std::nullopt, int index = 1) {
    app::LaunchOptions o;
    o.autopilot = false;
    o.index = index;
    app_ = std::make_unique<app::App>(ShippedContent(), platform::World::Parse(worldJson, "t.json"),
                                      o, prefs);
    records_.clear();
    app_->engine().trace().SetListener(
        [this](const engine::Trace::Fields& r) { records_.push_back(r); });
    app_->Start();
  }
  void RunUntil(double seconds) {
    while (engine().time().unscaledTime + 1e-6 < seconds) engine().RunFrame();
  }
  engine::Engine& engine() { return app_->engine(); }
  sdk::Kavaro& kavaro() {
    engine::Engine::Scope s(engine());
    return *sdk::Kavaro::Instance();
  }
  sdk::OpenAdsManager& openAds() {
    engine::Engine::Scope s(engine());
    return *sdk::OpenAdsManager::Instance();
  }

  // Log texts in order.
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
  bool Has(std::string_view text) const { return Count(text) > 0; }
  // The time of the first log line with this text, or -1.
  double TimeOf(std::string_view text) const {
    for (const auto& r : records_) {
      if (r["kind"] == "log" && r["text"] == text) return r["t"].get<double>();
    }
    return -1.0;
  }
  std::vector<engine::Trace::Fields> Records(std::string_view kind) const {
    std::vector<engine::Trace::Fields> out;
    for (const auto& r : records_) {
      if (r["kind"] == kind) out.push_back(r);
    }
    return out;
  }
  // Analytics records of a service with this event name.
  std::vector<engine::Trace::Fields> Events(std::string_view service, std::string_view name) const {
    std::vector<engine::Trace::Fields> out;
    for (const auto& r : Records("analytics")) {
      if (r["service"] == service && r.contains("name") && r["name"] == name) out.push_back(r);
    }
    return out;
  }
  bool HasRecord(std::string_view kind, std::string_view key, std::string_view value) const {
    for (const auto& r : Records(kind)) {
      if (r.contains(std::string(key)) && r[std::string(key)] == value) return true;
    }
    return false;
  }

  std::unique_ptr<app::App> app_;
  std::vector<engine::Trace::Fields> records_;
};

}  // namespace sdktest
