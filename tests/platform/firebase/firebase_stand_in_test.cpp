// Firebase's stand-in, through the client's static calls.
#include <gtest/gtest.h>

#include <string>

#include "platform/firebase/firebase.h"
#include "stand_in_fixture.h"

namespace {

using namespace platform::firebase;
using platform::Callback;

// Covers the asynchronous calls of the simulated Firebase: the dependency check, remote config and
// messaging tokens. Each call returns at once and answers through a callback when RunFor has moved
// time past its delay. Remote values pass through two steps, fetch and then activate, and can be
// read only after the second. Callbacks tied to a destroyed object are dropped.
class FirebaseStandInTest : public platformtest::StandInTest {};

TEST_F(FirebaseStandInTest, TheDependencyCheckAnswersLaterOffTheMainThread) {
  Start(R"({"firebase": {"dependencyDelay": 0.4, "dependencyStatus": "UnavailableOther"}})");
  int answers = 0;
  // Starts at a value other than the expected one, so the final comparison proves that the
  // callback delivered the status.
  DependencyStatus got = DependencyStatus::Available;
  FirebaseApp::CheckAndFixDependenciesAsync(Callback<DependencyStatus>([&](DependencyStatus s) {
    ++answers;
    got = s;
  }));
  EXPECT_EQ(answers, 0);
  RunFor(0.3);
  EXPECT_EQ(answers, 0);
  RunFor(0.2);
  ASSERT_EQ(answers, 1);
  EXPECT_EQ(got, DependencyStatus::UnavailableOther);
  // The thread is checked through the trace, where the answer is marked as coming off the main
  // thread. Client code must therefore not assume that this continuation may touch the scene.
  EXPECT_NE(trace().find("\"mainThread\":false"), std::string::npos) << trace();
}

TEST_F(FirebaseStandInTest, FetchedValuesServeOnlyOnceActivated) {
  Start(R"({"remoteConfig": {"fetchDelay": 1.0, "values": {"AdsConfig": "on"}}})");
  int fetches = 0;
  FirebaseRemoteConfig::FetchAsync(0.0, Callback<LastFetchStatus>([&](LastFetchStatus s) {
                                     ++fetches;
                                     EXPECT_EQ(s, LastFetchStatus::Success);
                                   }));
  EXPECT_EQ(fetches, 0);
  RunFor(1.1);
  ASSERT_EQ(fetches, 1);
  // The fetch has succeeded, yet the value still reads as empty text because nothing has been
  // activated.
  EXPECT_EQ(FirebaseRemoteConfig::GetValue("AdsConfig").StringValue(), "");
  bool changed = false;
  // Activation answers later as well, with true when it brought new values into use. Reading
  // straight after this call, without waiting for the callback, would be too early.
  FirebaseRemoteConfig::ActivateAsync(Callback<bool>([&](bool c) { changed = c; }));
  EXPECT_FALSE(changed);
  RunFor(0.2);
  EXPECT_TRUE(changed);
  EXPECT_EQ(FirebaseRemoteConfig::GetValue("AdsConfig").StringValue(), "on");
}

TEST_F(FirebaseStandInTest, ContinuationsOfAGoneObjectAreDropped) {
  Start(R"({"firebase": {"dependencyDelay": 0.2, "tokenDelay": 0.2}})");
  engine::GameObject& gone = Owner();
  int heard = 0;
  FirebaseApp::CheckAndFixDependenciesAsync(
      Callback<DependencyStatus>(gone, [&](auto) { ++heard; }));
  FirebaseRemoteConfig::SetDefaultsAsync({{"k", "v"}}, Callback<>(gone, [&] { ++heard; }));
  FirebaseMessaging::TokenReceived(Callback<std::string>(gone, [&](auto) { ++heard; }));
  // Three kinds of callback are waiting here: a result, a plain completion and an event
  // subscription. The 1 s that follows covers both 0.2 s delays.
  DestroyNow(gone);
  RunFor(1.0);
  EXPECT_EQ(heard, 0);
}

// Remote values may be of any JSON kind except null, which has no text to serve.
TEST(FirebaseWorld, BadValuesNameTheFileAndKey) {
  platformtest::ExpectWorldErrors({
      {R"({"firebase": {"dependencyStatus": "Fine"}})",
       "w.json: firebase.dependencyStatus: unknown value \"Fine\" (expected one of \"Available\", "
       "\"UnavailableDisabled\", \"UnavailableInvalid\", \"UnavailableMissing\", "
       "\"UnavailablePermission\", \"UnavailableUpdaterequired\", \"UnavailableUpdating\", "
       "\"UnavailableOther\")"},
      {R"({"remoteConfig": {"values": {"AdsConfig": null}}})",
       "w.json: remoteConfig.values.AdsConfig: expected a text, number, true/false, object or "
       "array"},
      {R"({"remoteConfig": {"fetch": "sometimes"}})",
       "w.json: remoteConfig.fetch: unknown value \"sometimes\" (expected one of \"success\", "
       "\"failure\", \"never\")"},
      {R"({"firebase": {"tokenDelay": -1}})",
       "w.json: firebase.tokenDelay: expected a number of at least 0"},
  });
}

}  // namespace
