// The outside services' World sections and the rules their stand-ins apply.
#include <gtest/gtest.h>

#include "platform/firebase/analytics_rules.h"
#include "platform/firebase/firebase.h"
#include "platform/world/data_error.h"
#include "platform/world/world.h"

namespace {

using platform::World;

// A nested object replaces just the keys it names, at each depth: giving one ad format's fill
// keeps that format's other settings and the sections the text doesn't mention.
TEST(ServiceSections, KeysLeftOutKeepTheDefaults) {
  const World w = World::Parse(R"({"admob": {"formats": {"appOpen": {"fill": 0.5}}},
                                   "consent": {"update": "error"}})",
                               "w.json");
  // The expected world starts as a copy of the default, so the equality check below also catches a
  // setting that Parse changed by accident.
  World expected = World::Default();
  expected.admob.formats[platform::AdFormatKind::AppOpen].fill = 0.5;
  expected.consent.update = platform::ConsentWorld::Update::Error;
  EXPECT_EQ(w, expected);
  EXPECT_EQ(w.admob.Format(platform::AdFormatKind::AppOpen).loadDelay,
            World::Default().admob.Format(platform::AdFormatKind::AppOpen).loadDelay);
}

// Messages are compared whole, with the dotted path, the array index and the list of accepted
// names. Adding or reordering a listed key or enum word therefore means changing the text here
// too.
TEST(ServiceSections, ImpossibleValuesNameTheFileAndKey) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"consent": {"updateDelay": -1}})",
       "w.json: consent.updateDelay: expected a number of at least 0"},
      {R"({"max": {"formats": {"appOpen": {"fill": 1.5}}}})",
       "w.json: max.formats.appOpen.fill: expected a number from 0 to 1"},
      {R"({"admob": {"formats": {"video": {}}}})",
       "w.json: admob.formats.video: unknown ad format (expected appOpen, interstitial, "
       "rewarded, rewardedInterstitial, banner, mrec or native)"},
      {R"({"max": {"outages": [{"from": 30, "to": 10}]}})",
       "w.json: max.outages[0].to: ends before it starts"},
      {R"({"admob": {"formats": {"rewarded": {"reward": "sometimes"}}}})",
       "w.json: admob.formats.rewarded.reward: unknown value \"sometimes\" (expected one of "
       "\"beforeClose\", \"afterClose\", \"never\")"},
      {R"({"admob": {"formats": {"banner": {"placementRevenue": {"Menu": -1}}}}})",
       "w.json: admob.formats.banner.placementRevenue.Menu: expected a number from 0 to 1000"},
      {R"({"firebase": {"dependencyStatus": "Fine"}})",
       "w.json: firebase.dependencyStatus: unknown value \"Fine\" (expected one of \"Available\", "
       "\"UnavailableDisabled\", \"UnavailableInvalid\", \"UnavailableMissing\", "
       "\"UnavailablePermission\", \"UnavailableUpdaterequired\", \"UnavailableUpdating\", "
       "\"UnavailableOther\")"},
      {R"({"remoteConfig": {"values": {"AdsConfig": null}}})",
       "w.json: remoteConfig.values.AdsConfig: expected a text, number, true/false, object or "
       "array"},
      {R"({"bytebrew": {"initDelay": "soon"}})", "w.json: bytebrew.initDelay: expected a number"},
      {R"({"appsflyer": {"colour": 1}})",
       "w.json: appsflyer.colour: unknown key (expected one of: conversion, conversionDelay, "
       "mediaSource, campaign, error, appsFlyerId)"},
  };
  for (const Case& c : cases) {
    try {
      World::Parse(c.json, "w.json");
      // Reached only if Parse returned. ADD_FAILURE records that and lets the loop go on, so one
      // accepted row doesn't hide the rows after it.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const platform::DataError& e) {
      // STREQ compares the characters; EXPECT_EQ on two char pointers would compare addresses.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(ServiceSections, RemoteValuesGivenAsJsonAreServedAsText) {
  const World w = World::Parse(R"({"remoteConfig": {"values": {"A": {"x": 1}, "B": 3}}})", "w");
  // The served text is compact: the space after the colon in the input is gone, so callers can't
  // count on the file's spacing.
  EXPECT_EQ(w.remoteConfig.values.at("A"), R"({"x":1})");
  EXPECT_EQ(w.remoteConfig.values.at("B"), "3");
}

TEST(AnalyticsRules, DropOrRepairAsTheServiceDoes) {
  using platform::Param;
  using platform::firebase::CheckEvent;
  struct Case {
    std::string name;
    bool dropped;
  };
  // Names of 40 and 41 letters sit on either side of the length limit. The other refused names
  // start with a digit, hold a space, use a reserved prefix, or are reserved or empty.
  for (const Case& c :
       {Case{"AdPaid", false}, Case{"ad_impression", false}, Case{std::string(40, 'a'), false},
        Case{std::string(41, 'a'), true}, Case{"1st", true}, Case{"has space", true},
        Case{"ga_thing", true}, Case{"google_x", true}, Case{"first_open", true}, Case{"", true}}) {
    EXPECT_EQ(CheckEvent(c.name, {}).dropped, c.dropped) << c.name;
  }
  std::vector<Param> many;
  for (int i = 0; i < 27; ++i) many.push_back(Param::Long("p" + std::to_string(i), i));
  many.push_back(Param::String("firebase_x", "v"));
  const auto checked = CheckEvent("Many", many);
  // 28 parameters went in: p0 to p26, then firebase_x. The first 25 stay in order, ending at p24,
  // and the three left out (p25, p26 and firebase_x) match the three repairs.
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
  // Empty text converts to 0, where other text that isn't a number throws.
  EXPECT_EQ(v("").LongValue(), 0);
  // The whole text has to be an integer: "4.5" throws and is not cut to 4.
  EXPECT_THROW(v("4.5").LongValue(), std::invalid_argument);
  EXPECT_DOUBLE_EQ(v("4.5").DoubleValue(), 4.5);
  EXPECT_THROW(v("abc").DoubleValue(), std::invalid_argument);
  for (const char* t : {"1", "true", "TRUE", "yes", "y", "on", "t"})
    EXPECT_TRUE(v(t).BooleanValue()) << t;
  // Empty text counts as false, in line with its 0 above.
  for (const char* t : {"0", "false", "no", "n", "off", "f", ""})
    EXPECT_FALSE(v(t).BooleanValue()) << t;
  EXPECT_THROW(v("maybe").BooleanValue(), std::invalid_argument);
}

}  // namespace
