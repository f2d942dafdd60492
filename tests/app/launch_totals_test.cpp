#include "app/launch/launch_totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/launch/play.h"

namespace {

constexpr double kDay = 86400.0;

// Launch `index` of a run whose launches start a day apart, each holding one daily notification
// due an hour after its end, and each paid 0.5 US dollars by one ad.
app::LaunchResult Launch(int index, bool reachedGoal = true) {
  app::LaunchResult r;
  r.index = index;
  r.reachedGoal = reachedGoal;
  r.description = "stop " + std::to_string(index);
  r.seconds = 100.0;
  r.startUnixSeconds = 1.8e9 + (index - 1) * kDay;
  r.levels = {"level " + std::to_string(index) + " completed"};
  r.sdk.present = true;
  r.sdk.adRevenue = 0.5;
  r.sdk.appOpenAdsShown = 1;
  r.sdk.ads.rows[{"OpenAd", "Admob", "Default"}] = {1, 0, 0, 0.5};
  r.firebaseEvents = 2;
  platform::ScheduledNotification n;
  n.id = 7;
  n.fireUnixSeconds = r.startUnixSeconds + r.seconds + 3600.0;
  n.repeatSeconds = kDay;
  r.notifications[n.id] = n;
  return r;
}

std::vector<int> KeptIndices(const app::LaunchTotals& totals) {
  std::vector<int> out;
  for (const app::LaunchTotals::Kept* k : totals.kept()) out.push_back(k->result.index);
  return out;
}

TEST(LaunchTotalsTest, KeepsTheFirstAndLastLaunchesAndSumsThemAll) {
  struct Case {
    int launches;
    std::vector<int> kept;
  };
  std::vector<int> forty, firstAndLast;
  for (int i = 1; i <= 40; ++i) forty.push_back(i);
  for (int i = 1; i <= 20; ++i) firstAndLast.push_back(i);
  for (int i = 981; i <= 1000; ++i) firstAndLast.push_back(i);
  for (const Case& c : {Case{1, {1}}, Case{40, forty}, Case{1000, firstAndLast}}) {
    SCOPED_TRACE(c.launches);
    app::LaunchTotals totals;
    for (int i = 1; i <= c.launches; ++i) totals.Add(Launch(i, i != 30));
    totals.Close();
    EXPECT_EQ(totals.count(), static_cast<std::size_t>(c.launches));
    EXPECT_EQ(KeptIndices(totals), c.kept);
    EXPECT_DOUBLE_EQ(totals.adRevenue(), 0.5 * c.launches);
    EXPECT_EQ(totals.appOpenAdsShown(), c.launches);
    EXPECT_EQ(totals.firebaseEvents(), 2u * c.launches);
    EXPECT_EQ(totals.ads().rows.at({"OpenAd", "Admob", "Default"}).impressions, c.launches);
    if (c.launches >= 30) {
      ASSERT_TRUE(totals.firstMissedGoal());
      EXPECT_EQ(*totals.firstMissedGoal(), std::make_pair(30, std::string("stop 30")));
    } else {
      EXPECT_FALSE(totals.firstMissedGoal());
    }
    // The daily notification fires once between two launches a day apart, seven times in the
    // week after the last.
    const auto kept = totals.kept();
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const bool last = kept[i]->result.index == c.launches;
      EXPECT_EQ(kept[i]->away.size(), last ? 7u : 1u) << kept[i]->result.index;
    }
  }
}

// With more launches than are kept, the summary says which are left out, and the lists it shows
// go from the first kept launches straight to the last ones.
TEST(LaunchTotalsTest, SummaryOfManyLaunchesShowsWhichAreLeftOut) {
  app::LaunchTotals totals;
  for (int i = 1; i <= 45; ++i) totals.Add(Launch(i));
  totals.Close();
  app::PlaySummary s;
  s.launchCount = totals.count();
  for (const app::LaunchTotals::Kept* k : totals.kept()) {
    s.launches.push_back(k->result);
    s.awayNotifications.push_back(k->away);
  }
  const std::string text = s.Format();
  EXPECT_NE(text.find("  launches           45\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  story              launch 20: level 20 completed\n"
                      "  story              ... launches 21 to 25 not shown (each one's stop is "
                      "in the trace)\n"
                      "  story              launch 26: level 26 completed\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("                     launch 20: stop 20 at 100.00 s\n"
                      "                     ... launches 21 to 25 not shown (each one's stop is "
                      "in the trace)\n"
                      "                     launch 26: stop 26 at 100.00 s\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("between launches 44 and 45: 7 x1 from "), std::string::npos) << text;
  EXPECT_NE(text.find("after launch 45, a week away: 7 x7 from "), std::string::npos) << text;
  EXPECT_EQ(text.find("launch 21:"), std::string::npos) << text;
}

}  // namespace
