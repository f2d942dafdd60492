// What the analytics service sends for ad and progression events, and how the analytics stand-in
// shows events that break its rules: the SDK's services alone, analytics ready.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/analytics_fixture.h"
#include "sdk/analytics/firebase_manager.h"

namespace sdktest {
namespace {

using sdk::AdFormats;
using sdk::AdStatus;
using sdk::Placeholders;

// No impression is passed, so source, currency and value fall back to N.A, and with no level
// logged yet the level number is -1. Parameters are arrays of name, type and value, so the
// comparison also fixes their order.
TEST_F(Analytics, AdmobRequestSendsNAForWhatItLacks) {
  fm().logAdmobData(AdStatus::AdRequest, AdFormats::Interestitial, Placeholders::LevelFailed,
                    "Retry", std::nullopt);
  EXPECT_EQ(LastParams("Firebase", "AdRequest"),
            Json::parse(R"([["Placeholder","string","LevelFailed"],
                            ["SubPlaceholder","string","Retry"],["LevelNo","long",-1],
                            ["AdSource","string","N.A"],["AdPlatform","string","Admob"],
                            ["LevelType","string","Default"],
                            ["AdFormat","string","Interestitial"],["CurrentDay","string","0"],
                            ["Currency","string","N.A"],["value","string","N.A"]])"));
}

TEST_F(Analytics, MaxRequestsAndBannersNeedTheirSwitches) {
  fm().logAdRequests = false;
  fm().logBannerAdData = false;
  // Start-up has already logged requests, so the test compares with counts taken now instead of
  // with zero.
  const std::size_t requests = Events("Firebase", "AdRequest").size();  // the launch ad's
  const int skipped = Count("Kavaro: Not logging ADREQUESTS and BannerData to Firebase");
  fm().logMaxAdData(AdStatus::AdRequest, AdFormats::Interestitial, Placeholders::Default, "d",
                    std::nullopt);
  fm().logMaxAdData(AdStatus::AdClick, AdFormats::Banner, Placeholders::Default, "d",
                    Impression(0.0));
  // The banner switch does not cover medium rectangles, so this click goes out while the banner
  // click before it is held back.
  fm().logMaxAdData(AdStatus::AdClick, AdFormats::MedRect, Placeholders::Menu, "m",
                    Impression(0.0));
  // Two calls were skipped: the request and the banner click.
  EXPECT_EQ(Count("Kavaro: Not logging ADREQUESTS and BannerData to Firebase"), skipped + 2);
  EXPECT_EQ(Events("Firebase", "AdRequest").size(), requests);
  ASSERT_EQ(Events("Firebase", "AdClick").size(), 1u) << "the medium rectangle is sent";
  fm().logMaxAdData(AdStatus::AdFailedToShow, AdFormats::Interestitial, Placeholders::Menu, "m",
                    std::nullopt);
  const Json p = LastParams("Firebase", "AdFailedToShow");
  // Without impression data the placement is sent as N.A too, although the call names Menu and
  // "m".
  EXPECT_EQ(p[0], Json::parse(R"(["Placeholder","string","N.A"])"));
  EXPECT_EQ(p[1], Json::parse(R"(["SubPlaceholder","string","N.A"])"));
  EXPECT_EQ(p[5], Json::parse(R"(["AdUnitName","string","N.A"])"));
}

TEST_F(Analytics, ProgressionIsRememberedByLaterAdEvents) {
  fm().logLevelProgression(sdk::LevelStatus::LevelComplete, sdk::LevelType::Classic, 5,
                           sdk::LevelFailReason::NotApplicable);
  EXPECT_EQ(LastParams("Firebase", "LevelComplete"),
            Json::parse(R"([["LevelType","string","Classic"],["LevelNo","long",5],
                            ["LevelFailReason","string","NotApplicable"],
                            ["CurrentDay","string","0"]])"));
  // This call passes neither level nor type. The 5 and Classic checked below come from what the
  // manager kept of the progression event.
  fm().LogAdShowRequestedData(AdFormats::Banner, Placeholders::Menu, "Top", "Admob");
  const Json p = LastParams("Firebase", "ShowAdRequested");
  EXPECT_EQ(p[2], Json::parse(R"(["LevelNo","long",5])"));
  EXPECT_EQ(p[3], Json::parse(R"(["LevelType","string","Classic"])"));
}

// An event that breaks a naming rule is still recorded, with the reason under "dropped". A text
// that is too long is not dropped but shortened, with a note under "repairs".
TEST_F(Analytics, EventsBreakingTheServiceRulesShowAsSuchInTheTrace) {
  fm().logEvent("firebase_custom");
  fm().logEvent("session_start");
  fm().LogEventWithStringValueParameter("LongText", "Text", std::string(120, 'x'));
  auto dropped = Events("Firebase", "firebase_custom");
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0]["dropped"], "event name uses the reserved prefix \"firebase_\"");
  EXPECT_EQ(Events("Firebase", "session_start")[0]["dropped"], "reserved event name");
  const auto repaired = Events("Firebase", "LongText");
  ASSERT_EQ(repaired.size(), 1u);
  // The indexes pick the first parameter and then its value, the third item. Of the 120 characters
  // sent, 100 remain.
  EXPECT_EQ(repaired[0]["params"][0][2].get<std::string>().size(), 100u);
  EXPECT_EQ(repaired[0]["repairs"][0][1], "parameter \"Text\" cut to 100 characters");
}

}  // namespace
}  // namespace sdktest
