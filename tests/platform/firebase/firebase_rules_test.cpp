// The rules Firebase's stand-in applies: analytics events dropped or repaired, remote values
// converted, remote values given as JSON served as text.
#include <gtest/gtest.h>

#include "platform/firebase/analytics_rules.h"
#include "platform/firebase/firebase.h"
#include "platform/firebase/firebase_world.h"
#include "platform/world/world.h"

namespace {

using platform::World;

// Tests the rules behind the simulated Firebase services as plain functions and values, with no
// engine or clock. Remote values written as JSON become text when the world is parsed, and
// ConfigValue later converts such text to numbers or booleans, throwing when it cannot. CheckEvent
// separately decides whether an analytics event is dropped, and otherwise which parameters are
// kept and which repairs are noted.
TEST(RemoteConfigWorld, ValuesGivenAsJsonAreServedAsText) {
  const World w = World::Parse(R"({"remoteConfig": {"values": {"A": {"x": 1}, "B": 3}}})", "w");
  EXPECT_EQ(w.Section<platform::RemoteConfigWorld>().values.at("A"), R"({"x":1})");
  EXPECT_EQ(w.Section<platform::RemoteConfigWorld>().values.at("B"), "3");
}

TEST(AnalyticsRules, DropOrRepairAsTheServiceDoes) {
  using platform::Param;
  using platform::firebase::CheckEvent;
  struct Case {
    std::string name;
    bool dropped;
  };
  // The limits are tested from both sides: a name of 40 characters is kept and one of 41 is
  // dropped.
  for (const Case& c :
       {Case{"AdPaid", false}, Case{"ad_impression", false}, Case{std::string(40, 'a'), false},
        Case{std::string(41, 'a'), true}, Case{"1st", true}, Case{"has space", true},
        Case{"ga_thing", true}, Case{"google_x", true}, Case{"first_open", true}, Case{"", true}}) {
    EXPECT_EQ(CheckEvent(c.name, {}).dropped, c.dropped) << c.name;
  }
  std::vector<Param> many;
  for (int i = 0; i < 27; ++i) many.push_back(Param::Long("p" + std::to_string(i), i));
  many.push_back(Param::String("firebase_x", "v"));
  // 28 parameters go in: p0 to p26 and firebase_x. The first 25 stay, so p24 is last, and p25, p26
  // and firebase_x account for the three repairs.
  const auto checked = CheckEvent("Many", many);
  EXPECT_EQ(checked.parameters.size(), 25u);
  EXPECT_EQ(checked.parameters.back().name, "p24");
  EXPECT_EQ(checked.repairs.size(), 3u);
}

TEST(RemoteConfigValues, ConvertLikeTheLibrary) {
  using platform::firebase::ConfigValue;
  const auto v = [](const char* t) {
    return ConfigValue(t, ConfigValue::ValueSource::RemoteValue);
  };
  EXPECT_EQ(v("42").LongValue(), 42);
  // Empty text is a valid value, 0 as a number and false as a boolean, while a fraction read as an
  // integer throws instead of being cut to 4.
  EXPECT_EQ(v("").LongValue(), 0);
  EXPECT_THROW(v("4.5").LongValue(), std::invalid_argument);
  EXPECT_DOUBLE_EQ(v("4.5").DoubleValue(), 4.5);
  EXPECT_THROW(v("abc").DoubleValue(), std::invalid_argument);
  for (const char* t : {"1", "true", "TRUE", "yes", "y", "on", "t"})
    EXPECT_TRUE(v(t).BooleanValue()) << t;
  for (const char* t : {"0", "false", "no", "n", "off", "f", ""})
    EXPECT_FALSE(v(t).BooleanValue()) << t;
  EXPECT_THROW(v("maybe").BooleanValue(), std::invalid_argument);
}

}  // namespace
