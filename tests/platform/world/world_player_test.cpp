#include "platform/world/world_player.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/world/data_error.h"
#include "platform/world/world.h"

namespace {

using platform::DataError;
using platform::World;

TEST(WorldPlayer, KeysLeftOutKeepTheDefaultWorldsHabits) {
  const World w = World::Parse(R"({"player": {"watchesVideos": 1, "taskSeconds": 90}})", "w.json");
  EXPECT_EQ(w.player.watchesVideos, 1.0);
  EXPECT_EQ(w.player.taskSeconds, 90.0);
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
      {R"({"player": {"taskSeconds": -1}})",
       "w.json: player.taskSeconds: expected a number from 0 to 3600"},
      {R"({"player": {"naps": 1}})",
       "w.json: player.naps: unknown key (expected one of: watchesVideos, pauses, rates, "
       "reactionSeconds, pauseSeconds, taskSeconds)"},
  };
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
