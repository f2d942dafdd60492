// The placement document: what it accepts, its defaults and the network traversal.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "sdk/config/placeholder.h"
#include "sdk/config/placeholder_reader.h"

namespace sdktest {
namespace {

using Json = nlohmann::ordered_json;

// A document whose entries carry every slot (empty unless given).
Json Entry(Json slots = Json::object()) {
  // Slots come out in the order of the list below, whatever order the caller gave them, because
  // ordered_json keeps insertion order.
  Json e = Json::object();
  // A name in slots that is not in this list is left out of the entry without an error, so a
  // misspelt slot gives an entry of empty objects.
  for (const char* s : {"Inter", "RV", "SimpleBanner", "MedRect", "OpenAd", "RVInter", "Config"}) {
    e[s] = slots.contains(s) ? slots[s] : Json::object();
  }
  return e;
}

// The whole error text is compared, so the dotted path, the quoted value and the stated range are
// all part of what the parser must keep.
TEST(PlaceholderDocument, RefusesWhatCannotBeRead) {
  struct Case {
    std::string text;
    const char* error;
  };
  // The Menu entry with only Inter is built without Entry(), which would fill in the other six
  // slots. Six are missing there, yet the error names just RV, so reading stops at the first
  // fault.
  const Case cases[] = {
      {"[1, 2]", "expected an object of placement entries"},
      {"{}", "no placement entries"},
      {Json{{"Deafult", Entry()}}.dump(), "Deafult: unknown placement"},
      {Json{{"Menu", {{"Inter", Json::object()}}}}.dump(),
       "Menu.RV: missing (every entry carries all seven slots)"},
      {Json{{"Menu", Entry({{"Inter", {{"Network", 3}}}})}}.dump(),
       "Menu.Inter.Network: unknown network code 3 (1 AppLovin MAX, 2 AdMob, 0 neither)"},
      {Json{{"Configs", Entry({{"Config", {{"SDK_adTimerInter", -5}}}})}}.dump(),
       "Configs.Config.SDK_adTimerInter: -5 is out of range (0 to 86400)"},
      {Json{{"Configs", Entry({{"Config", {{"samplingRate", 1.5}}}})}}.dump(),
       "Configs.Config.samplingRate: expected a number from 0 to 1"},
      {Json{{"Menu", Entry({{"RV", {{"Enabled", "yes"}}}})}}.dump(),
       "Menu.RV.Enabled: expected true or false"},
  };
  // Each case gets its own error string, so a message left by one refusal cannot satisfy the next.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(sdk::ParseRoot(c.text, error).has_value()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Configs has all its slots but no members in them, so every value read below is a default and not
// something the document said.
TEST(PlaceholderDocument, AbsentMembersKeepTheirDefaults) {
  std::string error;
  const auto root = sdk::ParseRoot(Json{{"Configs", Entry()}, {"Menu", nullptr}}.dump(), error);
  ASSERT_TRUE(root) << error;
  EXPECT_FALSE(root->entries[1].has_value()) << "a null entry is absent";
  // The entry is an optional that is dereferenced here, which is valid because the document above
  // gives Configs.
  const sdk::AdType& c = root->entries[sdk::kConfigsEntry]->Config;
  EXPECT_EQ(c.SDKAdBreakTimer, 90);
  EXPECT_FLOAT_EQ(c.samplingRate, 0.6f);
  EXPECT_TRUE(c.SDKEnableLogs);
}

// Two kinds of flag are told apart: max and admob say that a network is needed at all, while the
// inter and rv pairs say which network serves that format.
TEST(PlaceholderTraversal, RaisesTheNetworkFlagsAsTheSlotsSay) {
  struct Case {
    const char* label;
    Json entries;
    bool max, admob, interMax, interAdmob, rvMax, rvAdmob;
  };
  // Switching RV off keeps rvMax down but still raises max, so Enabled gates the format and not
  // the network. With ShowAdmobOnMaxFailOver an Inter on network 1 also raises admob and
  // interAdmob, though no slot names network 2.
  const Case cases[] = {
      {"RVInter on MAX counts for nothing",
       Json{{"RVInters", Entry({{"RVInter", {{"Network", 1}}}})}}, false, false, false, false,
       false, false},
      {"Inter on MAX with fail-over",
       Json{{"Menu",
             Entry({{"Inter", {{"Network", 1}}}, {"Config", {{"ShowAdmobOnMaxFailOver", true}}}})}},
       true, true, true, true, false, false},
      {"RV on MAX switched off", Json{{"Menu", Entry({{"RV", {{"Network", 1}}}})}}, true, false,
       false, false, false, false},
      {"RV on AdMob switched on",
       Json{{"Menu", Entry({{"RV", {{"Network", 2}, {"Enabled", true}}}})}}, false, true, false,
       false, false, true},
      {"an OpenAd slot inside a placement still starts the network",
       Json{{"Shop", Entry({{"OpenAd", {{"Network", 2}}}})}}, false, true, false, false, false,
       false},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto root = sdk::ParseRoot(c.entries.dump(), error);
    ASSERT_TRUE(root) << c.label << ": " << error;
    // A new reader for each case keeps flags raised by one document from showing up in the next.
    sdk::PlaceholderReader r;
    r.TraverseRoot(root);
    EXPECT_EQ(r.isMaxEnabled, c.max) << c.label;
    EXPECT_EQ(r.isAdmobEnabled, c.admob) << c.label;
    EXPECT_EQ(r.areInterMax, c.interMax) << c.label;
    EXPECT_EQ(r.areInterAdmob, c.interAdmob) << c.label;
    EXPECT_EQ(r.areRewardedMax, c.rvMax) << c.label;
    EXPECT_EQ(r.areRewardedAdmob, c.rvAdmob) << c.label;
  }
}

}  // namespace
}  // namespace sdktest
