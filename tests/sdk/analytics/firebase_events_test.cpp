// What the analytics service sends for ad, progression and campaign events, and how the
// analytics stand-in shows events that break its rules: the SDK's services alone, analytics ready.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/analytics/firebase_manager.h"
#include "sdk/revenue/revenue_ledger.h"
#include "sdk_fixture.h"

namespace sdktest {
namespace {

using Json = nlohmann::ordered_json;
using sdk::AdFormats;
using sdk::AdStatus;
using sdk::Placeholders;

class Analytics : public SdkServicesTest {
 protected:
  void SetUp() override {
    Start();
    fm()._FirebaseOkToUse = true;
  }
  sdk::FirebaseManager& fm() { return sdk::FirebaseManager::Instance(); }
  sdk::RevenueLedger& ledger() { return sdk::RevenueLedger::Current(); }
  Json LastParams(std::string_view service, std::string_view name) {
    auto events = Events(service, name);
    return events.empty() ? Json() : events.back()["params"];
  }
  static platform::max::AdInfo Impression(double revenue) {
    return {"unit-1", "INTER", "AppLovin", "", "", revenue};
  }
};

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

TEST_F(Analytics, AdmobPaidValueIsTheSinglePrecisionQuotient) {
  ledger().Paid(sdk::PaidImpression::FromAdmob(AdFormats::RewardedVideo, Placeholders::Reward,
                                               "Coins", platform::admob::AdValue{1234567, "EUR"}));
  const Json p = LastParams("Firebase", "AdPaid");
  ASSERT_EQ(p.size(), 10u);
  EXPECT_EQ(p[8], Json::parse(R"(["Currency","string","EUR"])"));
  EXPECT_EQ(p[9][1], "double");
  EXPECT_DOUBLE_EQ(p[9][2].get<double>(), 1.2345670461654663);
  EXPECT_EQ(ledger().campaignCount(), 1);
}

TEST_F(Analytics, MaxRequestsAndBannersNeedTheirSwitches) {
  fm().logAdRequests = false;
  fm().logBannerAdData = false;
  const std::size_t requests = Events("Firebase", "AdRequest").size();  // the launch ad's
  const int skipped = Count("Kavaro: Not logging ADREQUESTS and BannerData to Firebase");
  fm().logMaxAdData(AdStatus::AdRequest, AdFormats::Interestitial, Placeholders::Default, "d",
                    std::nullopt);
  fm().logMaxAdData(AdStatus::AdClick, AdFormats::Banner, Placeholders::Default, "d",
                    Impression(0.0));
  fm().logMaxAdData(AdStatus::AdClick, AdFormats::MedRect, Placeholders::Menu, "m",
                    Impression(0.0));
  EXPECT_EQ(Count("Kavaro: Not logging ADREQUESTS and BannerData to Firebase"), skipped + 2);
  EXPECT_EQ(Events("Firebase", "AdRequest").size(), requests);
  ASSERT_EQ(Events("Firebase", "AdClick").size(), 1u) << "the medium rectangle is sent";
  fm().logMaxAdData(AdStatus::AdFailedToShow, AdFormats::Interestitial, Placeholders::Menu, "m",
                    std::nullopt);
  const Json p = LastParams("Firebase", "AdFailedToShow");
  EXPECT_EQ(p[0], Json::parse(R"(["Placeholder","string","N.A"])"));
  EXPECT_EQ(p[1], Json::parse(R"(["SubPlaceholder","string","N.A"])"));
  EXPECT_EQ(p[5], Json::parse(R"(["AdUnitName","string","N.A"])"));
}

TEST_F(Analytics, EveryFullScreenAdFromTheThirdSendsAnAdsWatchedEvent) {
  ledger().Paid(sdk::PaidImpression::FromMax(AdFormats::Interestitial, Placeholders::Default, "a",
                                             Impression(0.001)));
  ledger().Paid(
      sdk::PaidImpression::FromMax(AdFormats::Banner, Placeholders::Default, "b", Impression(0.5)));
  ledger().Paid(sdk::PaidImpression::FromMax(AdFormats::RewardedVideo, Placeholders::Default, "c",
                                             Impression(0.002)));
  EXPECT_TRUE(Events("Firebase", "AdsWatched_2").empty());
  ledger().Paid(sdk::PaidImpression::FromAdmob(AdFormats::RewardedInterestitial,
                                               Placeholders::Default, "d",
                                               platform::admob::AdValue{4000, "USD"}));
  const Json p = LastParams("Firebase", "AdsWatched_3");
  ASSERT_EQ(p.size(), 4u);
  const double sum = 0.001 + 0.002 + static_cast<double>(4000.0f / 1000000.0f);
  EXPECT_EQ(p[0], Json::parse(R"(["ad_format","string","RewardedInterestitial"])"));
  EXPECT_DOUBLE_EQ(p[1][2].get<double>(), sum);
  EXPECT_EQ(p[2], Json::parse(R"(["currency","string","USD"])"));
  EXPECT_DOUBLE_EQ(p[3][2].get<double>(), sum);
}

TEST_F(Analytics, ProgressionIsRememberedByLaterAdEvents) {
  fm().logLevelProgression(sdk::LevelStatus::LevelComplete, sdk::LevelType::Classic, 5,
                           sdk::LevelFailReason::NotApplicable);
  EXPECT_EQ(LastParams("Firebase", "LevelComplete"),
            Json::parse(R"([["LevelType","string","Classic"],["LevelNo","long",5],
                            ["LevelFailReason","string","NotApplicable"],
                            ["CurrentDay","string","0"]])"));
  fm().LogAdShowRequestedData(AdFormats::Banner, Placeholders::Menu, "Top", "Admob");
  const Json p = LastParams("Firebase", "ShowAdRequested");
  EXPECT_EQ(p[2], Json::parse(R"(["LevelNo","long",5])"));
  EXPECT_EQ(p[3], Json::parse(R"(["LevelType","string","Classic"])"));
}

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
  EXPECT_EQ(repaired[0]["params"][0][2].get<std::string>().size(), 100u);
  EXPECT_EQ(repaired[0]["repairs"][0][1], "parameter \"Text\" cut to 100 characters");
}

}  // namespace
}  // namespace sdktest
