/*
 * Checks how the player section of a World file is read. Good text is parsed and its fields are
 * compared with the default World, and bad text must raise a DataError whose whole message
 * matches. Each case parses its own text, so the tests share no state and can run in any order.
 */
#include "platform/world/world_player.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/data_error.h"
#include "platform/world/world.h"

namespace {

using platform::DataError;
using platform::World;

TEST(WorldPlayer, KeysLeftOutKeepTheDefaultWorldsHabits) {
  const World w =
      World::Parse(R"({"player": {"watchesVideos": 1, "aimErrorDegrees": 9}})", "w.json");
  EXPECT_EQ(w.player.watchesVideos, 1.0);
  // This default is pinned as a number, so changing it in the default World fails here, while
  // pauses and rates below follow whatever the default holds.
  EXPECT_EQ(w.player.openWorldMinutes, 2.0);
  EXPECT_EQ(w.player.aimErrorDegrees, 9.0);
  EXPECT_EQ(w.player.pauses, World::Default().player.pauses);
  EXPECT_EQ(w.player.rates, World::Default().player.rates);
  EXPECT_FALSE(w == World::Default());
}

TEST(WorldPlayer, BadHabitsNameTheKey) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"player": {"pauses": 1.5}})", "w.json: player.pauses: expected a number from 0 to 1"},
      {R"({"player": {"rates": "often"}})", "w.json: player.rates: expected a number"},
      {R"({"player": {"aimErrorDegrees": -1}})",
       "w.json: player.aimErrorDegrees: expected a number from 0 to 90"},
      {R"({"player": {"openWorldMinutes": 61}})",
       "w.json: player.openWorldMinutes: expected a number from 0 to 60"},
      {R"({"player": {"openWorldMinutes": "long"}})",
       "w.json: player.openWorldMinutes: expected a number"},
      {R"({"player": {"naps": 1}})",
       "w.json: player.naps: unknown key (expected one of: watchesVideos, pauses, rates, "
       "reactionSeconds, pauseSeconds, aimErrorDegrees, maxOffersPerLevel, openWorldMinutes)"},
  };
  // A text that is wrongly accepted is recorded as a failure and the loop goes on, so one run
  // shows every bad row.
  for (const auto& c : cases) {
    try {
      World::Parse(c.text, "w.json");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const DataError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
