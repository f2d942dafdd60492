// The outside services' World sections, as the vendors' folders register them.
#include "platform/world/world_section.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/data_error.h"
#include "platform/world/device_timeline.h"
#include "platform/world/world.h"

namespace {

using platform::DeviceTimeline;
using platform::World;

// A section no folder registers.
struct UnregisteredWorld {
  int value = 0;
  void Read(const platform::JsonReader&, const platform::JsonReader::Json&, const std::string&) {}
  bool operator==(const UnregisteredWorld&) const = default;
};

TEST(WorldSections, AnUnregisteredSectionIsAnErrorNotADefault) {
  World w = World::Default();
  EXPECT_THROW(w.Section<UnregisteredWorld>(), std::logic_error);
  EXPECT_THROW(World::Default().Section<UnregisteredWorld>(), std::logic_error);
}

TEST(WorldSections, AreListedByRankWithTheirKeys) {
  std::string keys;
  for (const platform::WorldSectionKind& k : platform::WorldSectionKinds()) {
    keys += std::string(keys.empty() ? "" : ", ") + std::string(k.key);
  }
  EXPECT_EQ(keys,
            "consent, firebase, remoteConfig, appsflyer, bytebrew, admob, max, android, "
            "deviceTimeline, review, update, notifications");
}

// Two folders giving the same key or rank would make the reading order a matter of link order.
TEST(WorldSections, AKeyOrRankTakenTwiceIsAnError) {
  using platform::WorldSectionKind;
  struct Case {
    std::vector<WorldSectionKind> kinds;
    std::string error;  // empty: ordered as `order` says
    std::string order;
  };
  const std::vector<Case> cases = {
      {{{"b", 20}, {"a", 10}, {"c", 30}}, "", "a b c"},
      {{{"b", 20}, {"a", 10}, {"c", 20}}, "World sections \"b\" and \"c\" share rank 20", ""},
      {{{"a", 10}, {"b", 20}, {"a", 30}}, "World sections \"a\" and \"a\" share their key", ""},
  };
  for (Case c : cases) {
    try {
      platform::OrderWorldSectionKinds(c.kinds);
      std::string order;
      for (const WorldSectionKind& k : c.kinds)
        order += (order.empty() ? "" : " ") + std::string(k.key);
      EXPECT_EQ(c.error, "");
      EXPECT_EQ(order, c.order);
    } catch (const std::logic_error& e) {
      EXPECT_EQ(e.what(), c.error);
    }
  }
}

// A copied World owns its sections: changing the copy leaves the original as it was, and the
// comparison sees the difference.
TEST(WorldSections, ACopyOwnsItsSections) {
  World copy = World::Default();
  EXPECT_EQ(copy, World::Default());
  copy.Section<DeviceTimeline>().steps.emplace_back();
  EXPECT_TRUE(World::Default().Section<DeviceTimeline>().steps.empty());
  EXPECT_NE(copy, World::Default());
  World assigned;
  assigned = copy;
  EXPECT_EQ(assigned, copy);
  World moved = std::move(assigned);
  EXPECT_EQ(moved, copy);
}

// Sections are read by rank, whatever order the file gives (or the parser keeps) them in: of two
// bad sections the higher-ranked one is reported.
TEST(WorldSections, AreReadInRankOrder) {
  try {
    World::Parse(R"({"notifications": {"cancelFails": 0}, "admob": {"initDelay": -1},
                     "consent": {"updateDelay": -1}})",
                 "w.json");
    FAIL();
  } catch (const platform::DataError& e) {
    EXPECT_STREQ(e.what(), "w.json: consent.updateDelay: expected a number of at least 0");
  }
}

}  // namespace
