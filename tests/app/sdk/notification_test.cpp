// The daily notification of the splash scene, over one launch and over runs of launches on a
// phone that keeps the app's notifications between them.
#include "app/launch/play.h"
#include "app_test_support.h"
#include "platform/android/notification_stand_in.h"
#include "sdk_launch.h"

namespace sdktest {
namespace {

using Json = nlohmann::ordered_json;
constexpr double kHour = 3600.0;

// Runs `launches` launches of the shipped content, autopilot off, 20 s each.
app::PlaySummary PlayLaunches(const apptest::TempDir& dir, const std::string& world, int launches) {
  app::PlayOptions o;
  o.world = dir / "world.json";
  apptest::WriteFile(*o.world, world);
  // All launches of one call use this file, and it lies in the test's own temporary directory, so
  // another test's preferences do not reach them.
  o.prefs = dir / "prefs.db";
  o.launch.autopilot = false;
  o.launch.timeLimit = 20.0;
  o.launches = launches;
  return app::Play(o, nullptr);
}

TEST(DailyNotification, TwoLaunchesWithinADayLeaveThreeCountedFromTheLater) {
  apptest::TempDir dir;
  // Half a day is 12 hours, less than the shortest repeat of 24, so nothing from the first launch
  // is due before the second begins.
  const app::PlaySummary s = PlayLaunches(dir, R"({"daysBetweenLaunches": 0.5})", 2);
  ASSERT_EQ(s.launches.size(), 2u);
  const app::LaunchResult& later = s.launches[1];
  std::vector<int> ids;
  for (const auto& [id, n] : later.notifications) {
    ids.push_back(id);
    EXPECT_EQ(n.channel, "DailyNotification");
    EXPECT_EQ(n.title, "Onslaught");
    // The first firing is due one full repeat after the later launch. Had the earlier launch's
    // schedule survived, the 24-hour one would come 12 hours after this start and miss the
    // one-second tolerance.
    EXPECT_NEAR(n.fireUnixSeconds - later.startUnixSeconds, n.repeatSeconds, 1.0);
  }
  // The whole list is compared, so a leftover from the first launch under another id would fail
  // here as a fourth entry.
  EXPECT_EQ(ids, (std::vector<int>{1234, 4567, 8910}));
  EXPECT_EQ(later.notifications.at(1234).repeatSeconds, 24 * kHour);
  EXPECT_EQ(later.notifications.at(4567).repeatSeconds, 72 * kHour);
  EXPECT_EQ(later.notifications.at(8910).repeatSeconds, 168 * kHour);
  // Half a day away: nothing fired between the launches.
  EXPECT_TRUE(s.awayNotifications[0].empty());
  EXPECT_NE(s.Format().find("between launches 1 and 2: none"), std::string::npos);
}

TEST(DailyNotification, APlayerWhoNeverReturnsSeesEachAtItsInterval) {
  apptest::TempDir dir;
  const app::PlaySummary s = PlayLaunches(dir, "{}", 1);
  // The window below runs one second past 336 hours, because the fourteenth daily firing and the
  // second weekly one both fall exactly on that hour.
  const double start = s.launches[0].startUnixSeconds;
  // The first fortnight after the launch.
  const auto firings =
      platform::FiringsBetween(s.launches[0].notifications, start, start + 14 * 24 * kHour + 1);
  std::map<int, std::vector<double>> hours;
  for (const auto& f : firings) hours[f.notification.id].push_back((f.unixSeconds - start) / kHour);
  // Builds the expected hours from one step on, not from zero: every(72, 4) gives 72, 144, 216 and
  // 288; the next, 360, lies beyond the fortnight.
  auto every = [](double step, int n) {
    std::vector<double> v;
    for (int i = 1; i <= n; ++i) v.push_back(step * i);
    return v;
  };
  EXPECT_EQ(hours[1234], every(24, 14));
  EXPECT_EQ(hours[4567], every(72, 4));
  EXPECT_EQ(hours[8910], every(168, 2));
  EXPECT_NE(s.Format().find("after launch 1, a week away: 1234 x7"), std::string::npos);
}

TEST(DailyNotification, TwoDaysAwayShowInTheSummary) {
  apptest::TempDir dir;
  // 3.5 days are 84 hours: the daily one fires at 24, 48 and 72, the three-day one at 72, and the
  // weekly one is not yet due.
  const app::PlaySummary s = PlayLaunches(dir, R"({"daysBetweenLaunches": 3.5})", 2);
  std::map<int, int> fired;
  for (const auto& f : s.awayNotifications[0]) ++fired[f.notification.id];
  // An id gets an entry only when it fires, so 8910 has to be missing altogether, not present with
  // a zero.
  EXPECT_EQ(fired, (std::map<int, int>{{1234, 3}, {4567, 1}}));
}

// What the phone answers; scheduling never depends on it.
struct PhoneAnswer {
  const char* name;
  const char* world;
  const char* line;
};

class DailyNotificationPhone : public SdkLaunch,
                               public ::testing::WithParamInterface<PhoneAnswer> {};

TEST_P(DailyNotificationPhone, SchedulesAllThreeWhateverThePhoneSays) {
  Launch(GetParam().world);
  RunUntil(5.0);
  engine::Engine::Scope s(engine());
  const auto& system = platform::Services::Current().Get<platform::NotificationStandIn>();
  EXPECT_EQ(system.scheduled().size(), 3u);
  EXPECT_TRUE(Has(GetParam().line));
  ASSERT_EQ(system.channels().size(), 1u);
  EXPECT_EQ(system.channels()[0].Description, "Generic notifications");
  EXPECT_EQ(system.channels()[0].Importance, 3);
}

// The rows for allowed and refused expect the same line, so the log check does not tell them
// apart. In the last row the cancel fails and is logged, and three notifications must still be
// scheduled.
INSTANTIATE_TEST_SUITE_P(
    Table, DailyNotificationPhone,
    ::testing::Values(
        PhoneAnswer{"allowed", "{}", "Kavaro: Notification: Daily Notification Canceled."},
        PhoneAnswer{"refused", R"({"notifications": {"permission": "deny"}})",
                    "Kavaro: Notification: Daily Notification Canceled."},
        PhoneAnswer{"neverAnswered", R"({"notifications": {"permission": "never"}})",
                    "Kavaro: Notifications Scheduled for Android with Text Your fellow apes are "
                    "still caged. Free them today! and Delay 168Hours"},
        PhoneAnswer{"cancelFails", R"({"notifications": {"cancelFails": true}})",
                    "Kavaro: Notification: Exception in Scheduling...java.lang.SecurityException: "
                    "cancelAll refused"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdktest
