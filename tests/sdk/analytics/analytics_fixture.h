/*
 * Gives analytics tests a started set of SDK services with Firebase marked ready, plus helpers
 * that read the newest matching event's parameters and build a sample ad impression.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/max/max.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk_fixture.h"

namespace sdktest {

using Json = nlohmann::ordered_json;

// The SDK's services alone, with analytics ready.
class Analytics : public SdkServicesTest {
 protected:
  void SetUp() override {
    Start();
    fm()._FirebaseOkToUse = true;
  }
  sdk::FirebaseManager& fm() { return sdk::FirebaseManager::Instance(); }
  Json LastParams(std::string_view service, std::string_view name) {
    auto events = Events(service, name);
    // With no such event the result is null JSON, since back() needs a non-empty list.
    return events.empty() ? Json() : events.back()["params"];
  }
  static platform::max::AdInfo Impression(double revenue) {
    return {"unit-1", "INTER", "AppLovin", "", "", revenue};
  }
};

}  // namespace sdktest
