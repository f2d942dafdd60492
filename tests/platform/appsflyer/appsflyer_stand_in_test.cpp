// AppsFlyer's stand-in, through the client's static calls.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/appsflyer/appsflyer.h"
#include "stand_in_fixture.h"

namespace {

using platform::AppsFlyer;
using platform::Callback;
using platform::ConversionDataListener;
using Data = std::map<std::string, std::string>;

// Follows conversion data from the simulated attribution service to the client's listener. The
// listener is handed over in initSDK, but the answer is scheduled by startSDK and comes after the
// world's delay, as either data or an error. Listeners may be tied to a game object, and then fall
// silent once it is destroyed.
class AppsFlyerStandInTest : public platformtest::StandInTest {};

TEST_F(AppsFlyerStandInTest, ConversionDataArrivesAtItsDelayAfterStart) {
  struct Case {
    const char* world;
    const char* status;  // af_status, or null for a failure
  };
  for (const Case& c :
       {Case{R"({"appsflyer": {"conversionDelay": 1.0, "conversion": "organic"}})", "Organic"},
        Case{R"({"appsflyer": {"conversionDelay": 1.0, "conversion": "nonOrganic"}})",
             "Non-organic"},
        Case{R"({"appsflyer": {"conversionDelay": 1.0, "conversion": "failure"}})", nullptr}}) {
    SCOPED_TRACE(c.world);
    Start(c.world);
    Data data;
    std::string error;
    int answers = 0;
    // Both callbacks raise the same counter, so the later check for exactly 1 also proves that
    // success and failure are never both reported.
    AppsFlyer::initSDK("dev-key", "app",
                       ConversionDataListener{Callback<Data>([&](Data d) {
                                                ++answers;
                                                data = d;
                                              }),
                                              Callback<std::string>([&](auto e) {
                                                ++answers;
                                                error = e;
                                              })});
    // Twice the 1.0 s delay passes without an answer, which shows that the delay does not count
    // from initSDK.
    RunFor(2.0);
    EXPECT_EQ(answers, 0);  // nothing before the start
    AppsFlyer::startSDK();
    EXPECT_EQ(answers, 0);
    RunFor(0.9);
    EXPECT_EQ(answers, 0);
    RunFor(0.2);
    ASSERT_EQ(answers, 1);
    if (c.status != nullptr) {
      // Indexing the map gives an empty string when the key is absent, so a missing status fails
      // the comparison instead of throwing.
      EXPECT_EQ(data["af_status"], c.status);
    } else {
      EXPECT_FALSE(error.empty());
    }
    // The callbacks hold references to locals of this loop pass, so the fixture is taken down
    // while those are still alive.
    TearDown();
  }
}

TEST_F(AppsFlyerStandInTest, AListenerOfAGoneObjectHearsNothing) {
  Start(R"({"appsflyer": {"conversionDelay": 0.5}})");
  engine::GameObject& gone = Owner();
  int answers = 0;
  AppsFlyer::initSDK("dev-key", "app",
                     ConversionDataListener{Callback<Data>(gone, [&](Data) { ++answers; }),
                                            Callback<std::string>(gone, [&](auto) { ++answers; })});
  AppsFlyer::startSDK();
  // The answer is already on its way at this point, so the owner has to be checked on delivery and
  // not just when the listener is registered.
  DestroyNow(gone);
  RunFor(1.0);
  EXPECT_EQ(answers, 0);
}

// An unknown key is reported with the full list of accepted ones, so a new key in this section
// changes the first message.
TEST(AppsFlyerWorld, BadValuesNameTheFileAndKey) {
  platformtest::ExpectWorldErrors({
      {R"({"appsflyer": {"colour": 1}})",
       "w.json: appsflyer.colour: unknown key (expected one of: conversion, conversionDelay, "
       "mediaSource, campaign, error, appsFlyerId)"},
      {R"({"appsflyer": {"conversion": "paid"}})",
       "w.json: appsflyer.conversion: unknown value \"paid\" (expected one of \"organic\", "
       "\"nonOrganic\", \"failure\", \"never\")"},
      {R"({"appsflyer": {"conversionDelay": -1}})",
       "w.json: appsflyer.conversionDelay: expected a number of at least 0"},
  });
}

}  // namespace
