// What analytics is sent for a paid impression handed to the revenue ledger: the paid event's
// value and currency, and the campaign event from the third full-screen impression.
#include <gtest/gtest.h>

#include "analytics/analytics_fixture.h"
#include "sdk/revenue/revenue_ledger.h"

namespace sdktest {
namespace {

using sdk::AdFormats;
using sdk::Placeholders;

// The ledger is looked up on each call instead of being stored, so a test works with whichever one
// is current at that moment.
class PaidEvents : public Analytics {
 protected:
  sdk::RevenueLedger& ledger() { return sdk::RevenueLedger::Current(); }
};

// 1234567 micros divided as floats and then widened give 1.2345670461654663, where a division in
// double would give 1.234567. The comparison is close enough to tell the two apart.
TEST_F(PaidEvents, AdmobPaidValueIsTheSinglePrecisionQuotient) {
  ledger().Paid(sdk::PaidImpression::FromAdmob(AdFormats::RewardedVideo, Placeholders::Reward,
                                               "Coins", platform::admob::AdValue{1234567, "EUR"}));
  const Json p = LastParams("Firebase", "AdPaid");
  // The size must be asserted first, since indexing a const JSON array past its end is undefined.
  ASSERT_EQ(p.size(), 10u);
  EXPECT_EQ(p[8], Json::parse(R"(["Currency","string","EUR"])"));
  EXPECT_EQ(p[9][1], "double");
  EXPECT_DOUBLE_EQ(p[9][2].get<double>(), 1.2345670461654663);
  // A rewarded video counts towards the campaign from the first one, although no campaign event
  // goes out yet.
  EXPECT_EQ(ledger().campaignCount(), 1);
}

// The interstitial is number one, the banner is not counted, the rewarded video is number two and
// the rewarded interstitial number three.
TEST_F(PaidEvents, EveryFullScreenAdFromTheThirdSendsAnAdsWatchedEvent) {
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
  // The sum is 0.001 + 0.002 + 0.004, without the banner's 0.5. The last term goes through float
  // because it arrives in micros; the format and currency sent are those of the third impression,
  // the sum is the running one.
  const double sum = 0.001 + 0.002 + static_cast<double>(4000.0f / 1000000.0f);
  EXPECT_EQ(p[0], Json::parse(R"(["ad_format","string","RewardedInterestitial"])"));
  EXPECT_DOUBLE_EQ(p[1][2].get<double>(), sum);
  EXPECT_EQ(p[2], Json::parse(R"(["currency","string","USD"])"));
  EXPECT_DOUBLE_EQ(p[3][2].get<double>(), sum);
}

}  // namespace
}  // namespace sdktest
