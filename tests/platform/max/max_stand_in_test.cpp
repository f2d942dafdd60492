// AppLovin MAX's stand-in, through the client's static calls and callback subscriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/max/max.h"
#include "stand_in_fixture.h"

namespace {

using namespace platform::max;
using platform::Callback;

// Tests the simulated MAX SDK, which reports through global event subscriptions instead of a
// callback for each call. The tests subscribe first, then initialise and load, and let RunFor
// carry time past the world's delays. Since subscribers hear about every unit of a format, events
// carry the unit name, and readiness is asked for by that name. Subscriptions can be tied to an
// object and end with it.
class MaxStandInTest : public platformtest::StandInTest {};

TEST_F(MaxStandInTest, InitialiseAndLoadAnswerTheSubscribersAtTheirDelays) {
  Start(R"({"max": {"initDelay": 0.6, "formats": {"interstitial": {"loadDelay": 1.0},
                                                 "rewarded": {"fill": 0, "loadError": "empty"}}}})");
  int initialised = 0;
  MaxSdkCallbacks::OnSdkInitializedEvent(Callback<SdkConfiguration>([&](auto) { ++initialised; }));
  std::vector<std::string> loaded;
  std::vector<std::string> failed;
  MaxSdkCallbacks::Interstitial::OnAdLoadedEvent(
      Callback<std::string, AdInfo>([&](std::string unit, AdInfo) { loaded.push_back(unit); }));
  // The unit and the message are joined into one text, so a single comparison later checks both.
  MaxSdkCallbacks::Rewarded::OnAdLoadFailedEvent(Callback<std::string, ErrorInfo>(
      [&](std::string unit, ErrorInfo e) { failed.push_back(unit + ": " + e.Message); }));
  MaxSdk::InitializeSdk();
  EXPECT_EQ(initialised, 0);
  RunFor(0.7);
  EXPECT_EQ(initialised, 1);
  // The 1.0 s load delay counts from this call and not from initialisation: nothing has loaded
  // after 0.9 s, but the ad is there after 1.6 s.
  MaxSdk::LoadInterstitial("unit-i");
  MaxSdk::LoadRewardedAd("unit-r");
  EXPECT_TRUE(loaded.empty());
  EXPECT_FALSE(MaxSdk::IsInterstitialReady("unit-i"));
  RunFor(0.9);
  EXPECT_TRUE(loaded.empty());
  RunFor(0.7);
  EXPECT_EQ(loaded, std::vector<std::string>{"unit-i"});
  EXPECT_EQ(failed, std::vector<std::string>{"unit-r: empty"});
  EXPECT_TRUE(MaxSdk::IsInterstitialReady("unit-i"));
}

TEST_F(MaxStandInTest, ASubscriberWhoseObjectIsGoneHearsNothing) {
  Start(R"({"max": {"initDelay": 0.2, "formats": {"interstitial": {"loadDelay": 0.2}}}})");
  engine::GameObject& gone = Owner("Gone");
  engine::GameObject& kept = Owner("Kept");
  int goneHeard = 0;
  int keptHeard = 0;
  MaxSdkCallbacks::OnSdkInitializedEvent(
      Callback<SdkConfiguration>(gone, [&](auto) { ++goneHeard; }));
  MaxSdkCallbacks::Interstitial::OnAdLoadedEvent(
      Callback<std::string, AdInfo>(gone, [&](auto, auto) { ++goneHeard; }));
  MaxSdkCallbacks::Interstitial::OnAdLoadedEvent(
      Callback<std::string, AdInfo>(kept, [&](auto, auto) { ++keptHeard; }));
  MaxSdk::InitializeSdk();
  MaxSdk::LoadInterstitial("unit");
  // Initialisation and the load are both still pending, so neither may reach the lost owner. The
  // kept subscriber to the same load event proves that the event was raised.
  DestroyNow(gone);
  RunFor(1.0);
  EXPECT_EQ(goneHeard, 0);
  EXPECT_EQ(keptHeard, 1);
}

// Checks can span two fields: an outage from 30 to 10 has valid numbers but is refused because it
// ends before it starts. The path gives the position in the list.
TEST(MaxWorld, BadValuesNameTheFileAndKey) {
  platformtest::ExpectWorldErrors({
      {R"({"max": {"formats": {"appOpen": {"fill": 1.5}}}})",
       "w.json: max.formats.appOpen.fill: expected a number from 0 to 1"},
      {R"({"max": {"outages": [{"from": 30, "to": 10}]}})",
       "w.json: max.outages[0].to: ends before it starts"},
      {R"({"max": {"initialises": "no"}})", "w.json: max.initialises: expected true or false"},
  });
}

}  // namespace
