// The launch's revenue ledger on its own: what a paid impression counts, when the total is
// settled and stored, which threshold events it sends, and what analytics is handed.
#include "sdk/revenue/revenue_ledger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/preferences_store.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/kavaro/service_settings.h"
#include "sdk_fixture.h"

namespace sdktest {
namespace {

using sdk::AdFormats;
using sdk::PaidImpression;
using sdk::Placeholders;
using sdk::RevenueLedger;

// Revenue is given in dollars here, while the Admob helper below takes micros: 1500 there is
// 0.0015 dollars. The two also use different placements, Menu and Reward, which matters when
// looking up tally rows.
PaidImpression Max(AdFormats format, double usd) {
  platform::max::AdInfo info;
  info.Revenue = usd;
  info.NetworkName = "net";
  info.AdUnitIdentifier = "unit";
  return PaidImpression::FromMax(format, Placeholders::Menu, "m", info);
}

PaidImpression Admob(AdFormats format, int64_t micros) {
  return PaidImpression::FromAdmob(format, Placeholders::Reward, "r",
                                   platform::admob::AdValue{micros, "USD"});
}

// Every test begins with a fresh launch and the default threshold document loaded. Lines passed to
// the logger by Settle pile up in logged_, which belongs to the fixture and so outlives a further
// Start within the same test.
class Ledger : public SdkServicesTest {
 protected:
  void SetUp() override {
    Start();
    fm().LTVjson = sdk::FirebaseManager::DefaultLtvJson();
    fm().loadLTVData();
  }
  RevenueLedger& ledger() { return RevenueLedger::Current(); }
  sdk::FirebaseManager& fm() { return sdk::FirebaseManager::Instance(); }
  std::vector<std::string> logged_;
  void Settle() {
    ledger().Settle(engine().prefs(), [this](const std::string& l) { logged_.push_back(l); });
  }
};

// Paid only marks money as pending; Settle adds it to the total and stores it. Here 0.25 is stored
// beforehand and 0.0015 + 0.0025 are paid, so a single settlement brings the total to about 0.254.
TEST_F(Ledger, ImpressionsOfOneFrameSettleTogetherIntoTheStoredTotal) {
  engine().prefs().SetFloat(RevenueLedger::kTotalKey, 0.25f);
  // LoadTotal takes the total from the preferences, so the key has to be written before this call.
  ledger().LoadTotal(engine().prefs());
  ledger().Paid(Admob(AdFormats::Banner, 1500));
  ledger().Paid(Max(AdFormats::Interestitial, 0.0025));
  EXPECT_TRUE(ledger().settlePending());
  EXPECT_DOUBLE_EQ(ledger().lifetimeTotal(), static_cast<double>(0.25f));  // not settled yet
  Settle();
  Settle();  // nothing more pending: no second line, no second write
  // The MAX revenue is narrowed to float before it enters the launch sum, and the expected value
  // repeats that. The 1e-12 tolerance below would not accept the plain double 0.0025.
  const double sum = sdk::DollarsFromMicros(1500) + static_cast<double>(0.0025f);
  // The tolerance is wider than for the launch sum because floats near 0.254 lie about 3e-8 apart.
  EXPECT_NEAR(ledger().lifetimeTotal(), 0.25 + sum, 1e-7);
  EXPECT_NEAR(ledger().thisLaunch(), sum, 1e-12);
  EXPECT_FLOAT_EQ(engine().prefs().GetFloat(RevenueLedger::kTotalKey, 0.0f),
                  static_cast<float>(ledger().lifetimeTotal()));
  ASSERT_EQ(logged_.size(), 1u);
  // rfind with position 0 tests for a prefix: the line must open with the old total and the amount
  // added, while the digits after 0.004 are left free.
  EXPECT_EQ(logged_[0].rfind("*** 0.25 : 0.004", 0), 0u) << logged_[0];
}

// From 0 a payment of 0.005 passes the thresholds near 0.0025 and 0.0040 but not the one near
// 0.0072. From 0.003 the lowest is already behind, so 0.1 more fires the other four; 0.05 is
// beyond the highest, near 0.0351.
TEST_F(Ledger, ThresholdsFireOnceEachInOrderAndOnlyWhenAnalyticsCanSendThem) {
  struct Case {
    bool firebaseOk;
    double previous;
    double paid;
    std::vector<std::string> sent;
    int notWorking;
  };
  const Case cases[] = {
      {true, 0.0, 0.005, {"AdLTV_OneDay_Top50Percent", "AdLTV_OneDay_Top40Percent"}, 0},
      {true,
       0.003,
       0.1,
       {"AdLTV_OneDay_Top40Percent", "AdLTV_OneDay_Top30Percent", "AdLTV_OneDay_Top20Percent",
        "AdLTV_OneDay_Top10Percent"},
       0},
      {true, 0.05, 0.1, {}, 0},  // every threshold already passed
      {false, 0.0, 0.005, {}, 2},
  };
  for (const Case& c : cases) {
    // Start ends the previous launch and drops its trace records, so events from an earlier case
    // are not found again. The logged lines need clearing by hand.
    Start();
    fm().loadLTVData();
    logged_.clear();
    fm()._FirebaseOkToUse = c.firebaseOk;
    engine().prefs().SetFloat(RevenueLedger::kTotalKey, static_cast<float>(c.previous));
    ledger().LoadTotal(engine().prefs());
    // CountOnly adds the money without reporting the impression, which leaves the threshold events
    // as the ones to look for.
    ledger().CountOnly(Max(AdFormats::RewardedVideo, c.paid));
    Settle();
    std::vector<std::string> sent;
    // Names are looked up from the lowest threshold to the highest, so sent tells which events
    // went out, and lastThreshold below tells which one came last.
    for (const char* name :
         {"AdLTV_OneDay_Top50Percent", "AdLTV_OneDay_Top40Percent", "AdLTV_OneDay_Top30Percent",
          "AdLTV_OneDay_Top20Percent", "AdLTV_OneDay_Top10Percent"}) {
      if (!Events("Firebase", name).empty()) sent.push_back(name);
    }
    EXPECT_EQ(sent, c.sent) << c.previous << " + " << c.paid;
    // With Firebase unusable lastThreshold stays empty even though two thresholds were crossed;
    // each of them logs one "Firebase not Working." line instead.
    EXPECT_EQ(ledger().lastThreshold(), c.sent.empty() ? "" : c.sent.back());
    int notWorking = 0;
    for (const std::string& l : logged_) notWorking += l == "Firebase not Working." ? 1 : 0;
    EXPECT_EQ(notWorking, c.notWorking);
    // The total is stored whatever analytics can send.
    EXPECT_FLOAT_EQ(engine().prefs().GetFloat(RevenueLedger::kTotalKey, 0.0f),
                    static_cast<float>(static_cast<double>(static_cast<float>(c.previous)) +
                                       static_cast<double>(static_cast<float>(c.paid))));
  }
}

// The three full-screen formats count whichever network paid, so MAX and AdMob impressions share
// one counter and one sum. The event name carries the count, which is why AdsWatched_2 is looked
// for after the second.
TEST_F(Ledger, TheCampaignCounterCountsFullScreenFormatsAndReportsFromTheThird) {
  fm()._FirebaseOkToUse = true;
  ledger().Paid(Max(AdFormats::Interestitial, 0.001));
  ledger().Paid(Max(AdFormats::Banner, 0.5));  // not a campaign format
  ledger().Paid(Admob(AdFormats::RewardedVideo, 2000));
  EXPECT_TRUE(Events("Firebase", "AdsWatched_2").empty());
  ledger().Paid(Max(AdFormats::RewardedInterestitial, 0.004));
  EXPECT_EQ(ledger().campaignCount(), 3);
  // Unlike the settled total, the campaign sum keeps MAX revenue as the double it came in, so
  // 0.001 and 0.004 are not narrowed here. The AdMob part is still a float quotient, and the
  // banner's 0.5 is absent.
  const double sum = 0.001 + sdk::DollarsFromMicros(2000) + 0.004;
  EXPECT_DOUBLE_EQ(ledger().campaignRevenue(), sum);
  const auto watched = Events("Firebase", "AdsWatched_3");
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_DOUBLE_EQ(watched[0]["params"][1][2].get<double>(), sum);
  // Each full-screen impression reached Firebase as its paid event; a MAX banner's is sent only
  // when banner data is switched on.
  EXPECT_EQ(Events("Firebase", "AdPaid").size(), 3u);
  // The third campaign impression's own paid event follows its campaign event.
  const std::vector<std::string> order = EventOrder();
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(order.end() - 2, order.end()),
            (std::vector<std::string>{"Firebase AdsWatched_3", "Firebase AdPaid"}));
  const auto& tally = RevenueLedger::tally().rows;
  // A tally row is keyed by the names of format, network and placement. The banner has its row
  // even though the campaign passed it over.
  const auto row = tally.find({"Banner", "Max", "Menu"});
  ASSERT_NE(row, tally.end());
  EXPECT_EQ(row->second.impressions, 1);
  EXPECT_DOUBLE_EQ(row->second.revenue, 0.5);
}

// All three settings are put in place before the payment. The impression then leaves no trace in
// the pending flag, the launch sum, the campaign counter or the tally, so the check comes before
// any counting.
TEST_F(Ledger, NothingIsCountedWhileTheDeviceQualityStopsTheSdk) {
  sdk::ServiceSettings& s = sdk::ServiceSettings::Current();
  s.EnableQualityAdjuster = true;
  s.CurrentQuality = sdk::ServiceSettings::kPoor;
  fm().DisableSDKOnLowMemory = true;
  ledger().Paid(Max(AdFormats::Interestitial, 0.01));
  EXPECT_FALSE(ledger().settlePending());
  EXPECT_EQ(ledger().thisLaunch(), 0.0);
  EXPECT_EQ(ledger().campaignCount(), 0);
  EXPECT_TRUE(RevenueLedger::tally().rows.empty());
}

// Counting and reporting are separate steps: CountOnly still fills the tally and the launch sum
// and still leaves money for Settle to store, but no paid event follows.
TEST_F(Ledger, AnImpressionNotReportedIsStillCountedButHandedToNoService) {
  fm()._FirebaseOkToUse = true;
  ledger().CountOnly(Max(AdFormats::Banner, 0.002));
  EXPECT_TRUE(Events("Firebase", "AdPaid").empty());
  EXPECT_NEAR(ledger().thisLaunch(), 0.002, 1e-9);
  EXPECT_EQ(RevenueLedger::tally().rows.size(), 1u);
  Settle();
  EXPECT_FLOAT_EQ(engine().prefs().GetFloat(RevenueLedger::kTotalKey, 0.0f), 0.002f);
}

}  // namespace
}  // namespace sdktest
