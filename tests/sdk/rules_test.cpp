// The SDK's arithmetic and naming rules, as tables of cases.
#include <gtest/gtest.h>

#include "platform/admob/admob.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/core/analytics_enums.h"
#include "sdk/core/placeholders.h"
#include "sdk/kavaro/revenue_rules.h"
#include "sdk/revenue/revenue_ledger.h"

namespace {

using sdk::CrossedThresholds;
using Names = std::vector<std::string>;

// Thresholds stand in ascending order, so the Top50 name has the lowest value and Top10 the
// highest. CrossedThresholds returns names in this same order.
const sdk::Thresholds kDefaults = {{{"AdLTV_OneDay_Top50Percent", 0.0024639999028295279},
                                    {"AdLTV_OneDay_Top40Percent", 0.0039739999629091471},
                                    {"AdLTV_OneDay_Top30Percent", 0.0071549999993294477},
                                    {"AdLTV_OneDay_Top20Percent", 0.013849999872036278},
                                    {"AdLTV_OneDay_Top10Percent", 0.035131999931763858}}};

// A threshold t fires when previous < t <= total. Going from 0.02 to 0.04 therefore fires just the
// one near 0.0351, and a total that lands exactly on a threshold fires it once, because the next
// call starts from that value.
TEST(RevenueThresholds, FireEachThresholdCrossedInOrder) {
  struct Case {
    double previous, total;
    Names fired;
  };
  const Case cases[] = {
      {0.002, 0.005, {"AdLTV_OneDay_Top50Percent", "AdLTV_OneDay_Top40Percent"}},
      {0.0, 0.0024639999028295279, {"AdLTV_OneDay_Top50Percent"}},  // equal fires
      {0.0024639999028295279, 0.003, {}},                           // already crossed
      {0.0, 0.001, {}},
      {0.0,
       1.0,
       {"AdLTV_OneDay_Top50Percent", "AdLTV_OneDay_Top40Percent", "AdLTV_OneDay_Top30Percent",
        "AdLTV_OneDay_Top20Percent", "AdLTV_OneDay_Top10Percent"}},
      {0.02, 0.04, {"AdLTV_OneDay_Top10Percent"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CrossedThresholds(kDefaults, c.previous, c.total), c.fired)
        << c.previous << " -> " << c.total;
  }
}

// The values are read as float and then widened, so Top10 becomes 0.03513199836015701 and not the
// 0.035131999931763858 of the table above. A comparison against the wrong one of the two fails at
// this precision.
TEST(RevenueThresholds, DefaultDocumentReadsAsWidenedFloats) {
  sdk::FirebaseManager fm;
  EXPECT_DOUBLE_EQ(fm.LtvDay1Top10, 0.03513199836015701);
  EXPECT_DOUBLE_EQ(fm.LtvDay1Top50, static_cast<double>(0.0024639999028295279f));
}

// The bound is inclusive at both ends: a roll equal to the rate is kept, so a rate of 0 still
// keeps a roll of exactly 0, and a rate of 1 keeps a roll of 1.
TEST(SamplingRoll, KeepsRollsUpToTheRate) {
  struct Case {
    float roll, rate;
    bool kept;
  };
  for (const Case& c : {Case{0.6f, 0.6f, true}, Case{0.61f, 0.6f, false}, Case{0.0f, 0.0f, true},
                        Case{1.0f, 1.0f, true}, Case{0.2f, 0.6f, true}}) {
    EXPECT_EQ(sdk::SamplingKeeps(c.roll, c.rate), c.kept) << c.roll << " vs " << c.rate;
  }
}

// The eight rows cover each hour from 0 to 23 once. Hours 10, 11 and 0 share a label, as do 12, 22
// and 23; the other six rows are runs of three neighbouring hours.
TEST(TimeOfDay, LabelByLocalHour) {
  struct Case {
    std::vector<int> hours;
    const char* label;
  };
  const Case cases[] = {
      {{1, 2, 3}, "GameStart_01_04_AM"},   {{13, 14, 15}, "GameStart_01_04_PM"},
      {{10, 11, 0}, "GameStart_10_01_PM"}, {{12, 22, 23}, "GameStart_10_01_AM"},
      {{4, 5, 6}, "GameStart_04_07_AM"},   {{19, 20, 21}, "GameStart_07_10_PM"},
      {{7, 8, 9}, "GameStart_07_10_AM"},   {{16, 17, 18}, "GameStart_04_07_PM"},
  };
  for (const Case& c : cases) {
    for (int h : c.hours) EXPECT_EQ(sdk::TimeOfDayLabel(h), c.label) << "hour " << h;
  }
}

// Both the amount and the divisor are floats, and the quotient is widened afterwards. Dividing in
// double would change the result from about the eighth digit, as the 1234567 case shows.
TEST(DollarsFromMicros, MicrosDividedInSinglePrecision) {
  struct Case {
    int64_t micros;
    double revenue;
  };
  for (const Case& c : {Case{1234567, 1.2345670461654663}, Case{1500, static_cast<double>(0.0015f)},
                        Case{0, 0.0}, Case{2100, static_cast<double>(2100.0f / 1000000.0f)}}) {
    EXPECT_DOUBLE_EQ(sdk::DollarsFromMicros(c.micros), c.revenue) << c.micros;
  }
}

// A value without a member name is rendered as its signed number, so -1 stays "-1" and does not
// wrap. The names are compared letter for letter, including the spelling of Interestitial, since
// the enum's own spelling is what gets rendered.
TEST(EnumNames, RenderByMemberNameOrNumber) {
  EXPECT_EQ(sdk::ToString(sdk::AdStatus::AdPaid), "AdPaid");
  EXPECT_EQ(sdk::ToString(sdk::AdFormats::Interestitial), "Interestitial");
  EXPECT_EQ(sdk::ToString(sdk::LevelFailReason::OutOfHealth), "OutOfHealth");
  EXPECT_EQ(sdk::ToString(sdk::PowerUpNames::PowerUp10), "PowerUp10");
  EXPECT_EQ(sdk::ToString(sdk::Placeholders::Shop), "Shop");
  EXPECT_EQ(sdk::ToString(static_cast<sdk::Placeholders>(13)), "13");
  EXPECT_EQ(sdk::ToString(static_cast<sdk::AdFormats>(-1)), "-1");
}

}  // namespace
