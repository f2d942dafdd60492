/*
 * Checks how a simulated population is read from JSON and how players are drawn from it. The first
 * half passes faulty texts to Population::Parse and Variant::Parse and looks in the InputError for
 * the place and the expectation it names. The second half draws players with a run seed and an
 * index, and checks their bounds, their frequencies and that the same pair gives the same player
 * again. Texts are passed in directly with a made-up file name, which serves only to mark the
 * place in messages.
 */
#include "app/sim/population.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "app/launch/input_error.h"
#include "app/sim/variant.h"
#include "platform/firebase/firebase_world.h"
#include "platform/world/world.h"

namespace app::sim {
namespace {

using ::testing::HasSubstr;

// Returns the word "accepted" when the text parses, so a refusal that fails to happen shows up as
// a readable mismatch in the caller. Only InputError is caught; another exception type would fail
// the test itself.
std::string RefusalOf(const std::string& text) {
  try {
    Population::Parse(text, "pop.json");
  } catch (const InputError& e) {
    return e.what();
  }
  return "accepted";
}

TEST(SimPopulation, RefusesBadInputNamingFileLineColumnAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* place;     // "pop.json:LINE:COLUMN"
    const char* expected;  // part of the message
  };
  // Lines and columns count from 1. A bad value is reported where the value starts: in {"players":
  // -4} the minus sign is character 13. An unknown key is reported at the key, and a fault of a
  // whole distribution at its object or list. For the mean 1 and sd 0.1, three sd reach from 0.7
  // to 1.3, so the range 5 to 6 can't be met.
  const Case cases[] = {
      {"{\n  \"players\": 3,\n  \"days\": }", "pop.json:3:11", "syntax error"},
      {"{\n  \"players\": 3,\n  \"colour\": 1\n}", "pop.json:3:3", "unknown key \"colour\""},
      {"{\"skill\": {\"aim\": 1}}", "pop.json:1:12", "unknown key \"aim\""},
      {"{\"players\": -4}", "pop.json:1:13", "players: expected a whole number from 0"},
      {"{\"days\": 2.5}", "pop.json:1:10", "days: expected a whole number from 1"},
      {"{\"skill\": {\"pauses\": {\"uniform\": {\"min\": 0.6, \"max\": 0.2}}}}", "pop.json:1:54",
       "max at least min (0.6), got 0.2"},
      {"{\"skill\": {\"reactionSeconds\": {\"normal\": {\"mean\": 1, \"sd\": 0.1, \"min\": 5, "
       "\"max\": 6}}}}",
       "pop.json:1:42", "within three sd of the mean"},
      {"{\"skill\": {\"rates\": {\"uniform\": {\"min\": 0, \"max\": 1.5}}}}", "pop.json:1:51",
       "from 0 to 1, got 1.5"},
      {"{\"consent\": {\"categorical\": [{\"value\": \"accept\", \"weight\": 0}, {\"value\": "
       "\"decline\", \"weight\": 0}]}}",
       "pop.json:1:29", "weights that sum to more than 0"},
      {"{\"consent\": {\"categorical\": [{\"value\": \"accept\", \"weight\": -1}]}}",
       "pop.json:1:60", "weight: expected a number from 0"},
      {"{\"consent\": \"maybe\"}", "pop.json:1:13", "one of accept, decline, error, noForm"},
      {"{\"habits\": {\"launchesPerDay\": {\"fixed\": 0}}}", "pop.json:1:41",
       "expected a whole number from 1 to 48"},
      {"{\"habits\": {\"launchesPerDay\": {\"poisson\": 3}}}", "pop.json:1:32",
       "one of \"fixed\", \"uniform\", \"normal\", \"categorical\""},
      {"{\"device\": {\"fixed\": {\"model\": \"X\", \"memory\": 1024, \"freeMemory\": 2048}}}",
       "pop.json:1:67", "freeMemory: expected a whole number from 0 to 1024"},
      {"{\"services\": {\"admob\": {\"video\": {\"fill\": 1}}}}", "pop.json:1:25", "an ad format"},
      {"{\"services\": {\"max\": {\"banner\": {\"fill\": 1.2}}}}", "pop.json:1:42",
       "from 0 to 1, got 1.2"},
      {"{\"services\": {\"outages\": [{\"network\": \"admob\", \"day\": -1}]}}", "pop.json:1:55",
       "day: expected a whole number from 0"},
      {"{\"startDate\": \"2027-13-40\"}", "pop.json:1:15", "a date YYYY-MM-DD"},
  };
  for (const Case& c : cases) {
    const std::string message = RefusalOf(c.text);
    // The added colon ends the column number, so a message at column 30 can't pass for one at
    // column 3.
    EXPECT_THAT(message, HasSubstr(std::string(c.place) + ":")) << c.text;
    EXPECT_THAT(message, HasSubstr(c.expected)) << c.text;
  }
}

TEST(SimPopulation, VariantFilesAreCheckedTheSameWay) {
  // The counterpart of RefusalOf for variants, whose Parse takes the variant's name, the file name
  // and then the text.
  auto refusal = [](const std::string& text) -> std::string {
    try {
      Variant::Parse("v", "v.json", text);
    } catch (const InputError& e) {
      return e.what();
    }
    return "accepted";
  };
  EXPECT_THAT(
      refusal("{\"AdsConfig\": {}, \"Colour\": 1}"),
      HasSubstr("v.json:1:19: Colour: expected one of the keys AdsConfig, LTVjson_Android"));
  EXPECT_THAT(refusal("{\"AdsConfig\": [1,]}"), HasSubstr("v.json:1:"));
  EXPECT_THAT(refusal("{\"AdsConfig\": 3}"),
              HasSubstr("v.json:1:15: AdsConfig: expected an object"));
  // Being well-formed JSON is not enough: the object must also be a configuration that the SDK
  // accepts. The message gives the start of the object and the path of the entry that is missing.
  EXPECT_THAT(refusal("{\"AdsConfig\": {\"Default\": {}}}"),
              HasSubstr("v.json:1:15: AdsConfig: expected a placement configuration the SDK takes: "
                        "Default.Inter: missing"));
  // The default world's configuration is served as its text.
  const std::string served =
      platform::World::Default().Section<platform::RemoteConfigWorld>().values.at("AdsConfig");
  const std::string file = "{\"AdsConfig\": " + served + "}";
  // The stored text is compact JSON, so the served one is parsed and dumped again before the
  // comparison. This evens out spacing, and also key order, because nlohmann::json sorts its keys.
  EXPECT_EQ(Variant::Parse("v", "v.json", file).values.at("AdsConfig"),
            nlohmann::json::parse(served).dump());
  // The part before the equals sign is empty in the first option and contains a space in the
  // second.
  EXPECT_THROW(Variant::FromOption("=x.json"), InputError);
  EXPECT_THROW(Variant::FromOption("a b=x.json"), InputError);
}

TEST(SimPopulation, DrawsStayInsideTheirBoundsAndFollowTheWeights) {
  // The bounds 0.5 to 1.5 lie only a quarter of an sd from the mean, so about four in five plain
  // normal samples would fall outside them. That puts the limits to a real test.
  const Population p = Population::Parse(R"({
    "skill": {"aimErrorDegrees": {"normal": {"mean": 1, "sd": 2, "min": 0.5, "max": 1.5}},
              "reactionSeconds": {"uniform": {"min": 0.2, "max": 0.4}}},
    "habits": {"launchesPerDay": {"uniform": {"min": 1, "max": 3}}},
    "consent": {"categorical": [{"value": "accept", "weight": 3}, {"value": "error", "weight": 0},
                                {"value": "decline", "weight": 1}]}
  })",
                                         "pop.json");
  int accepted = 0;
  std::set<int> launches;
  for (int i = 0; i < 2000; ++i) {
    const PlayerTraits t = p.Draw(7, i);
    ASSERT_GE(t.skill.aimErrorDegrees, 0.5);
    ASSERT_LE(t.skill.aimErrorDegrees, 1.5);
    ASSERT_GE(t.skill.reactionSeconds, 0.2);
    ASSERT_LE(t.skill.reactionSeconds, 0.4);
    ASSERT_NE(t.consent, "error");  // weight 0: never drawn
    accepted += t.consent == "accept" ? 1 : 0;
    launches.insert(p.LaunchesOn(t, 0));
  }
  // Weights 3, 0 and 1 give accept a share of 3/4. Over 2000 draws the standard error is about
  // 0.01, so 0.04 is a wide margin, and the fixed seed 7 makes the result the same on every run.
  EXPECT_NEAR(accepted / 2000.0, 0.75, 0.04);
  EXPECT_EQ(launches, (std::set<int>{1, 2, 3}));  // whole numbers, both ends reached
}

TEST(SimPopulation, APlayerIsTheSamePlayerWhateverTheRunAroundIt) {
  const Population p = Population::Default();
  const PlayerTraits a = p.Draw(5, 17);
  // Drawn a second time with the same arguments, so a generator that carried state from one draw
  // to the next would show up here.
  const PlayerTraits b = p.Draw(5, 17);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.skill, b.skill);
  EXPECT_EQ(a.device.model, b.device.model);
  // The hour for a given day and launch must also follow from the player alone.
  EXPECT_EQ(p.LocalHour(a, 3, 1), p.LocalHour(b, 3, 1));
  // Another index or another run seed is another player.
  EXPECT_NE(p.Draw(5, 18).seed, a.seed);
  // Only one of the two arguments changes at a time, so each is shown to matter by itself.
  EXPECT_NE(p.Draw(6, 17).seed, a.seed);
  // A different seed number alone would not prove that the traits depend on it, so a drawn value
  // is compared too.
  EXPECT_NE(p.Draw(6, 17).skill.aimErrorDegrees, a.skill.aimErrorDegrees);
}

TEST(SimPopulation, TheShippedPopulationIsASmallWeek) {
  const Population p = Population::Default();
  // Lower limits leave the shipped numbers free to change, as long as there are at least 100
  // players over 7 days and both the formats and the revenue have entries.
  EXPECT_GE(p.players, 100);
  EXPECT_GE(p.days, 7);
  EXPECT_FALSE(p.formats.empty());
  EXPECT_FALSE(p.revenue.empty());
}

}  // namespace
}  // namespace app::sim
