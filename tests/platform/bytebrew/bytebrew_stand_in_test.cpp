// ByteBrew's stand-in, through the client's static calls.
#include <gtest/gtest.h>

#include "platform/bytebrew/bytebrew.h"
#include "stand_in_fixture.h"

namespace {

using platform::ByteBrew;
using platform::Callback;

// Checks the simulated ByteBrew service, where initialisation is polled through a flag and a
// remote config refresh is announced by callback. Both take effect only as RunFor moves time past
// the world's delays. Some worlds never finish initialising, and callbacks of destroyed owners are
// dropped.
class ByteBrewStandInTest : public platformtest::StandInTest {};

TEST_F(ByteBrewStandInTest, InitialisationFinishesAtItsDelayNeverInsideTheCall) {
  struct Case {
    const char* world;
    bool initialisedAfter2s;
  };
  for (const Case& c : {Case{R"({"bytebrew": {"initDelay": 1.5}})", true},
                        Case{R"({"bytebrew": {"initialises": false}})", false}}) {
    SCOPED_TRACE(c.world);
    Start(c.world);
    ByteBrew::InitializeByteBrew();
    EXPECT_FALSE(ByteBrew::IsByteBrewInitialized());
    RunFor(1.2);
    EXPECT_FALSE(ByteBrew::IsByteBrewInitialized());
    // The first call is 1.2 s old here. The check at 2.0 s passes because 1.5 s counts from that
    // first call; a restarted delay would end only at 2.7 s.
    ByteBrew::InitializeByteBrew();  // a second call does not start again
    RunFor(0.8);
    EXPECT_EQ(ByteBrew::IsByteBrewInitialized(), c.initialisedAfter2s);
    TearDown();
  }
}

TEST_F(ByteBrewStandInTest, RemoteRefreshAnswersLaterAndNotToAGoneObject) {
  Start(R"({"bytebrew": {"remoteConfigDelay": 0.5}})");
  engine::GameObject& kept = Owner("Kept");
  engine::GameObject& gone = Owner("Gone");
  int keptCalls = 0;
  int goneCalls = 0;
  ByteBrew::RemoteConfigsUpdated(Callback<>(kept, [&] { ++keptCalls; }));
  ByteBrew::RemoteConfigsUpdated(Callback<>(gone, [&] { ++goneCalls; }));
  EXPECT_EQ(keptCalls, 0);
  // Both callbacks are waiting for the same refresh, so losing one owner must not keep the other
  // from being told.
  DestroyNow(gone);
  RunFor(0.4);
  EXPECT_EQ(keptCalls, 0);
  RunFor(0.2);
  EXPECT_EQ(keptCalls, 1);
  EXPECT_EQ(goneCalls, 0);
  // The trace must record the refresh itself, not just the callback; on failure the whole trace is
  // printed.
  EXPECT_NE(trace().find("\"answer\":\"refreshed\""), std::string::npos) << trace();
}

// A value of the wrong type and a number out of range give different messages, as the first two
// pairs show.
TEST(ByteBrewWorld, BadValuesNameTheFileAndKey) {
  platformtest::ExpectWorldErrors({
      {R"({"bytebrew": {"initDelay": "soon"}})", "w.json: bytebrew.initDelay: expected a number"},
      {R"({"bytebrew": {"remoteConfigDelay": -2}})",
       "w.json: bytebrew.remoteConfigDelay: expected a number of at least 0"},
      {R"({"bytebrew": {"initialises": 1}})",
       "w.json: bytebrew.initialises: expected true or false"},
      {R"({"bytebrew": {"delay": 1}})",
       "w.json: bytebrew.delay: unknown key (expected one of: initialises, initDelay, "
       "remoteConfigDelay)"},
  });
}

}  // namespace
