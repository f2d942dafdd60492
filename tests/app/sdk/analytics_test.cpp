// What the analytics service sends for ad, progression and campaign events, what ByteBrew gets,
// and what the analytics stand-in makes of events that break its rules.
#include "engine/prefs/preferences_store.h"
#include "sdk/analytics/bytebrew_helper.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/revenue/revenue_ledger.h"
#include "sdk_launch.h"

namespace sdktest {
namespace {

using Json = nlohmann::ordered_json;
using sdk::AdFormats;
using sdk::AdStatus;
using sdk::FirebaseManager;
using sdk::Placeholders;

// Brings a launch to the point where the services are up, then keeps an engine scope open so that
// test bodies can call them directly. A test that lets the launch run on closes the scope first
// and opens a new one afterwards.
class Analytics : public SdkLaunch {
 protected:
  void SetUp() override {
    SdkLaunch::SetUp();
    Launch();
    RunUntil(14.0);  // analytics ready, splash ended, ByteBrew initialised
    scope_ = std::make_unique<engine::Engine::Scope>(engine());
  }
  void TearDown() override {
    // The scope refers to the engine, so it has to go before the base class takes the launch down.
    scope_.reset();
    SdkLaunch::TearDown();
  }
  FirebaseManager& fm() { return FirebaseManager::Instance(); }
  sdk::RevenueLedger& ledger() { return sdk::RevenueLedger::Current(); }
  // Parameters are rows of name, type and value, so p[3][2] is the value of the fourth. With no
  // such event the result is a null value of size 0, which a size check catches before any
  // indexing.
  Json LastParams(std::string_view service, std::string_view name) {
    auto events = Events(service, name);
    return events.empty() ? Json() : events.back()["params"];
  }
  static platform::max::AdInfo Impression(double revenue) {
    return {"unit-1", "INTER", "AppLovin", "", "", revenue};
  }

  std::unique_ptr<engine::Engine::Scope> scope_;
};

TEST_F(Analytics, ByteBrewTimesTheLevelAndCountsItsAds) {
  sdk::ByteBrewHelper* bb = sdk::ByteBrewHelper::Instance().Get();
  ASSERT_NE(bb, nullptr);
  fm().logLevelProgression(sdk::LevelStatus::LevelStart, sdk::LevelType::Classic, 2,
                           sdk::LevelFailReason::NotApplicable);
  for (int i = 0; i < 2; ++i) {
    ledger().Paid(sdk::PaidImpression::FromMax(AdFormats::Interestitial, Placeholders::Default, "i",
                                               Impression(0.001)));
  }
  // AdMob states its value in millionths of the currency, so 1000 is 0.001 dollars, the same
  // amount as each interstitial above.
  ledger().Paid(sdk::PaidImpression::FromAdmob(AdFormats::RewardedVideo, Placeholders::Default, "r",
                                               platform::admob::AdValue{1000, "USD"}));
  ledger().Paid(sdk::PaidImpression::FromAdmob(AdFormats::Banner, Placeholders::Default, "b",
                                               platform::admob::AdValue{1000, "USD"}));
  scope_.reset();
  // These 12.5 seconds between level start and level complete are what TimeTaken has to report.
  RunUntil(engine().time().unscaledTime + 12.5);
  scope_ = std::make_unique<engine::Engine::Scope>(engine());
  fm().logLevelProgression(sdk::LevelStatus::LevelComplete, sdk::LevelType::Classic, 2,
                           sdk::LevelFailReason::NotApplicable);
  const Json p = LastParams("ByteBrew", "LevelComplete");
  // The rows are read by position below, so their number is settled first.
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0][2], "2");
  // The time is sent as text, hence the conversion; the tolerance covers frames that do not end
  // exactly on 12.5 seconds.
  EXPECT_NEAR(std::stod(p[2][2].get<std::string>()), 12.5, 0.02) << "TimeTaken";
  // Two interstitials and one rewarded video were paid during the level. The banner adds to
  // neither count.
  EXPECT_EQ(p[3], Json::parse(R"(["InterWatched","string","2"])"));
  EXPECT_EQ(p[4], Json::parse(R"(["RVWatched","string","1"])"));
  int adEvents = 0;
  // Counts only events whose first parameter has a value.
  for (const auto& e : Events("ByteBrew", "AdEvent")) adEvents += e["params"][0][2] != "" ? 1 : 0;
  EXPECT_EQ(adEvents, 4) << "two interstitials, one reward, one banner";
}

TEST_F(Analytics, WithoutRevenueDataForByteBrewOnlyProgressionReachesIt) {
  fm().SendRevDataToBB = false;
  // Counted beforehand, as the launch may already have sent some; the test is that the number does
  // not grow.
  const std::size_t paid = Events("ByteBrew", "AdPaid").size();
  ledger().Paid(sdk::PaidImpression::FromMax(AdFormats::Interestitial, Placeholders::Default, "i",
                                             Impression(0.001)));
  fm().logLevelProgression(sdk::LevelStatus::LevelStart, sdk::LevelType::Boss, 4,
                           sdk::LevelFailReason::NotApplicable);
  EXPECT_EQ(Events("ByteBrew", "AdPaid").size(), paid);
  EXPECT_TRUE(
      Has("Kavaro BB:: Cannot Log MaxData to BB Either BB is Disabled True or Rev Data to "
          "BB is Disabled False"));
  EXPECT_EQ(Events("ByteBrew", "LevelStart").size(), 1u);
  fm().SendRevDataToBB = true;
  // Passes no ad data with a status other than requesting, the combination that is logged as
  // critical.
  fm().logMaxAdData(AdStatus::AdClick, AdFormats::Interestitial, Placeholders::Default, "i",
                    std::nullopt);
  EXPECT_TRUE(
      Has("Kavaro BB:: Critical Issue Found, Max Data is Null and AdStatus is not "
          "Requesting. Check Integration."));
}

TEST_F(Analytics, TwoPaidImpressionsInOneFrameBothReachTheRevenueTotal) {
  // The launch may already have earned something, so the test compares the growth of the total,
  // not the total itself.
  const double before = ledger().lifetimeTotal();
  ledger().Paid(sdk::PaidImpression::FromAdmob(AdFormats::Banner, Placeholders::Menu, "m",
                                               platform::admob::AdValue{1500, "USD"}));
  // Both payments are made before a frame runs, so neither can be settled alone. 1500 millionths
  // plus 0.0025 makes 0.004 dollars.
  ledger().Paid(sdk::PaidImpression::FromMax(AdFormats::Interestitial, Placeholders::Default, "d",
                                             Impression(0.0025)));
  engine().RunFrame();
  EXPECT_NEAR(ledger().lifetimeTotal() - before, 0.0015 + 0.0025, 1e-7);
  EXPECT_FALSE(ledger().settlePending());
  // The store keeps a float, so the ledger's total is narrowed to match before comparing.
  EXPECT_FLOAT_EQ(engine().prefs().GetFloat("userLevelLTV", 0.0f),
                  static_cast<float>(ledger().lifetimeTotal()));
}

TEST_F(Analytics, RemoteValuesUseTheLibrarysConversions) {
  EXPECT_EQ(fm().GetRemoteLong("AdsConfig", 7), 7) << "text that is no number: the default";
  EXPECT_EQ(fm().GetRemoteLong("Unset", 7), 0) << "unset: the library's zero value";
  // Passing true as the default shows that it is not used: an unset key reads as false.
  EXPECT_FALSE(fm().GetRemoteValueBool("Unset", true));
  EXPECT_TRUE(
      Has("Kavaro: [Error] Exception while retrieving remote value for key: AdsConfig. Returning "
          "default value. Exception: Input string was not in a correct format: \"" +
          fm().AdsJson + "\""));
}

// "SDKInfo" goes out once analytics is ready, to each service that can take it; an event that
// only happens to come before that is still dropped.
struct SdkInfoCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  const char* world;
  bool firebaseReady;
};

class SdkInfo : public SdkLaunch, public ::testing::WithParamInterface<SdkInfoCase> {};

TEST_P(SdkInfo, ArrivesOnceAnalyticsIsReady) {
  const SdkInfoCase& c = GetParam();
  Launch(c.world);
  {
    // The event is logged right after launch, before any time has run, and the scope closes again
    // before the launch runs on.
    engine::Engine::Scope s(engine());
    kavaro().logEvent("EarlyEvent");
  }
  RunUntil(40.0);
  const Json version = Json::parse(R"([["Version","string","Kavaro_5.2.6"]])");
  const auto firebase = Events("Firebase", "SDKInfo");
  // Exactly one when Firebase comes up and none when it does not, so a repeated send would fail as
  // well.
  ASSERT_EQ(firebase.size(), c.firebaseReady ? 1u : 0u);
  if (c.firebaseReady) {
    EXPECT_EQ(firebase[0]["params"], version);
    EXPECT_GE(firebase[0]["t"].get<double>(), TimeOf("Kavaro: Firebase is ready"));
  }
  const auto byteBrew = Events("ByteBrew", "SDKInfo");
  // Expected in both cases: ByteBrew gets the event even when Firebase is unavailable.
  ASSERT_EQ(byteBrew.size(), 1u) << "once its adapter is switched on";
  EXPECT_EQ(byteBrew[0]["params"], version);
  EXPECT_TRUE(Events("Firebase", "EarlyEvent").empty());
  EXPECT_TRUE(Events("ByteBrew", "EarlyEvent").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Launches, SdkInfo,
    ::testing::Values(SdkInfoCase{"analyticsReady", "{}", true},
                      SdkInfoCase{"analyticsUnavailable",
                                  R"({"firebase": {"dependencyStatus": "UnavailableOther"}})",
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// The launch ad's paid impression (replayed from the buffer once attribution is up) reaches the
// stored revenue total whatever analytics can send; a crossed threshold is sent, or logged as
// not sent.
struct RevenueCase {
  const char* name;
  Json world;
  bool customLogs;
  // Whether the threshold events are expected at Firebase; the stored total must be the same
  // either way.
  bool thresholdsSent;
};

class RevenueTotal : public SdkLaunch, public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(RevenueTotal, EveryPaidImpressionReachesTheStoredTotal) {
  const RevenueCase& c = GetParam();
  // The parameter is shared and constant, so the ad revenue is added to a copy.
  Json world = c.world;
  // 0.005 USD crosses the two lowest one-day thresholds.
  world["admob"]["formats"]["appOpen"]["revenue"] = 0.005;
  // Starts from the shipped configuration and changes one switch, so everything else behaves as in
  // the real game.
  Json config = ShippedAdsConfig();
  config["Configs"]["Config"]["SDKEnableFirebaseLogs"] = c.customLogs;
  Launch(WorldWith(world, config.dump()));
  RunUntil(40.0);
  engine::Engine::Scope s(engine());
  // Exactly one ad may have paid, or the 0.005 expected below would not be the whole total.
  ASSERT_EQ(openAds().appOpenAdsShown, 1);
  EXPECT_FLOAT_EQ(engine().prefs().GetFloat("userLevelLTV", 0.0f), 0.005f);
  EXPECT_NEAR(sdk::RevenueLedger::Current().thisLaunch(), 0.005, 1e-9);
  const std::size_t sent = c.thresholdsSent ? 1u : 0u;
  EXPECT_EQ(Events("Firebase", "AdLTV_OneDay_Top50Percent").size(), sent);
  EXPECT_EQ(Events("Firebase", "AdLTV_OneDay_Top40Percent").size(), sent);
  EXPECT_TRUE(Events("Firebase", "AdLTV_OneDay_Top30Percent").empty());
  // One log line for each of the two crossed thresholds that could not be sent.
  EXPECT_EQ(Count("Kavaro: Firebase not Working."), c.thresholdsSent ? 0 : 2);
}

// With custom logs off the thresholds are still expected to go out; only an unavailable Firebase
// holds them back.
INSTANTIATE_TEST_SUITE_P(
    Launches, RevenueTotal,
    ::testing::Values(RevenueCase{"allOn", Json::object(), true, true},
                      RevenueCase{"customLogsOff", Json::object(), false, true},
                      RevenueCase{
                          "analyticsUnavailable",
                          Json::parse(R"({"firebase": {"dependencyStatus": "UnavailableOther"}})"),
                          true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdktest
