/*
 * Simulates one player's run of days and turns it into table rows. PlayPlayer draws the player's
 * traits, decides day by day whether the player comes back, and for each launch has LaunchWorld
 * build the surroundings that a real App then runs in. The preferences store, the phone's
 * notifications and the last end time pass from one launch to the next, so launches must be played
 * in time order. A second pass over the finished launches works out which notifications fired
 * between them.
 */
#include "app/sim/player_days.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <map>
#include <tuple>

#include "app/launch/app.h"
#include "engine/core/clock.h"
#include "engine/prefs/preferences_store.h"
#include "platform/admob/admob_stand_in.h"
#include "platform/admob/admob_world.h"
#include "platform/appsflyer/appsflyer_stand_in.h"
#include "platform/bytebrew/bytebrew_stand_in.h"
#include "platform/core/services.h"
#include "platform/firebase/firebase_stand_in.h"
#include "platform/firebase/firebase_world.h"
#include "platform/max/max_stand_in.h"
#include "platform/max/max_world.h"
#include "platform/ump/consent_world.h"

namespace app::sim {

namespace {

constexpr double kDay = 86400.0;
constexpr double kGapSeconds = 60.0;  // at least this long between one launch's end and the next

using Reach = engine::NetworkReachability;

// Step times count in seconds from the launch's start. A flaky launch of 200 s that draws 100, 20
// and 90 is on wifi at 0, off at 100 and on wifi again at 120; the next change would fall at 210,
// past the end, so the loop stops. A profile other than the two named here gives a schedule with
// no steps.
platform::ConnectivitySchedule Connection(const std::string& profile, DrawStream s,
                                          double seconds) {
  using Step = platform::ConnectivitySchedule::Step;
  std::vector<Step> steps;
  if (profile == "flaky") {
    // On wifi for half a minute to three minutes, then off for five to forty seconds.
    double t = 0.0;
    while (t < seconds) {
      steps.push_back({t, Reach::ReachableViaLocalAreaNetwork});
      t += s.Uniform(30.0, 180.0);
      if (t >= seconds) break;
      steps.push_back({t, Reach::NotReachable});
      t += s.Uniform(5.0, 40.0);
    }
  } else if (profile == "offline") {
    // Off, with a carrier connection for ten seconds to a minute every two to seven minutes.
    double t = 0.0;
    while (t < seconds) {
      steps.push_back({t, Reach::NotReachable});
      t += s.Uniform(120.0, 400.0);
      if (t >= seconds) break;
      steps.push_back({t, Reach::ReachableViaCarrierDataNetwork});
      t += s.Uniform(10.0, 60.0);
    }
  }
  return platform::ConnectivitySchedule(std::move(steps));
}

// The seed depends on the player's seed and the launch number but not on the variant, so launch 4
// of a player has the same seed under each variant.
uint64_t LaunchSeed(uint64_t playerSeed, int launch) {
  return Mix64(playerSeed ^ Mix64(0x1a0c0000ULL + static_cast<uint64_t>(launch)));
}

// Starts from a copy of the run's world and lays the player's traits over it, then the
// population's services, and last the variant's remote values. What a later layer sets replaces
// what an earlier one left.
platform::World LaunchWorld(const SimSetup& setup, const Variant& variant, const PlayerTraits& p,
                            int day, int launch, double start, double seconds) {
  platform::World w = setup.world;
  w.player = p.skill;
  w.device.model = p.device.model;
  w.device.systemMemorySize = p.device.memory;
  w.device.freeMemory = p.device.freeMemory;
  w.device.screen.width = p.device.width;
  w.device.screen.height = p.device.height;
  w.device.screen.dpi = p.device.dpi;
  // The player's seed as 16 hex digits, so one player keeps the same device identifier through all
  // launches and variants.
  w.device.uniqueIdentifier = fmt::format("{:016x}", p.seed);
  w.utcOffsetMinutes = p.utcOffsetMinutes;
  w.startUnixSeconds = start;
  w.daysBetweenLaunches = 0.0;
  // An accepting player matches none of these branches and keeps the consent settings of the run's
  // world.
  if (p.consent == "decline") {
    w.Section<platform::ConsentWorld>().canRequestAds = false;
  } else if (p.consent == "error") {
    w.Section<platform::ConsentWorld>().update = platform::ConsentWorld::Update::Error;
  } else if (p.consent == "noForm") {
    w.Section<platform::ConsentWorld>().formRequired = false;
  }
  // The schedule reaches past the planned length because the app runs on for kLeaveSeconds after
  // the player leaves.
  w.connectivity = Connection(
      p.connectivity,
      DrawStream(p.seed, "connectivity", static_cast<uint64_t>(day), static_cast<uint64_t>(launch)),
      seconds + kLeaveSeconds);
  const Population& pop = setup.population;
  for (const auto& [key, service] : pop.formats) {
    platform::AdNetworkWorld& net =
        key.first == Population::kMax
            ? static_cast<platform::AdNetworkWorld&>(w.Section<platform::MaxWorld>())
            : w.Section<platform::AdMobWorld>();
    // Works on the network's present settings for the format and stores them back, so a population
    // that gives only a fill leaves the load delay as it was.
    platform::AdFormatWorld f = net.Format(key.second);
    // Launch, network and format are packed into one number so that each combination has its own
    // stream: launch 2, network 1 and format 3 give 128 + 8 + 3 = 139. This holds while the
    // network and format numbers stay below 8.
    DrawStream s(p.seed, "services", static_cast<uint64_t>(day),
                 static_cast<uint64_t>(launch) * 64 + static_cast<uint64_t>(key.first) * 8 +
                     static_cast<uint64_t>(key.second));
    if (service.fill) f.fill = service.fill->Draw(s);
    if (service.loadDelay) f.loadDelay = service.loadDelay->Draw(s);
    net.formats[key.second] = f;
  }
  for (const auto& [kind, tiers] : pop.revenue) {
    // Tiers count from 1 and the array from 0, so tier 2 reads tiers[1]. The clamp keeps the index
    // within the three entries.
    const auto& tier = tiers[static_cast<std::size_t>(std::clamp(p.countryTier, 1, 3) - 1)];
    // A tier without a distribution leaves the format's revenue as the world has it.
    if (!tier) continue;
    DrawStream s(p.seed, "revenue", static_cast<uint64_t>(day),
                 static_cast<uint64_t>(launch) * 8 + static_cast<uint64_t>(kind));
    const double revenue = tier->Draw(s);
    // One draw serves both networks, so a format earns the same on either of them during this
    // launch.
    for (platform::AdNetworkWorld* net :
         {static_cast<platform::AdNetworkWorld*>(&w.Section<platform::AdMobWorld>()),
          static_cast<platform::AdNetworkWorld*>(&w.Section<platform::MaxWorld>())}) {
      platform::AdFormatWorld f = net->Format(kind);
      f.revenue = revenue;
      net->formats[kind] = f;
    }
  }
  for (const auto& [network, outageDay] : pop.outages) {
    // Outage days use the run's own count, where 0 is the install day.
    if (outageDay != day) continue;
    platform::AdNetworkWorld& net =
        network == Population::kMax
            ? static_cast<platform::AdNetworkWorld&>(w.Section<platform::MaxWorld>())
            : w.Section<platform::AdMobWorld>();
    // Times are relative to the launch, so an outage from 0 without a practical end covers the
    // whole of each launch on that day.
    net.outages.push_back({0.0, std::numeric_limits<double>::max()});
  }
  // Written over the world's own remote values, so the variant wins where both set the same key.
  for (const auto& [key, value] : variant.values)
    w.Section<platform::RemoteConfigWorld>().values[key] = value;
  return w;
}

// "level 3 completed, 23 s left, 2 stars, 0 offers taken" (the story player's account).
struct LevelLine {
  int level = 0;
  std::string result;
  int secondsLeft = 0, stars = 0, offers = 0;
};

// Fields the line does not give keep their zeros. For "level 3 completed, 23 s left, 2 stars, 0
// offers taken" the head is "level 3 completed"; the scan reads 3 and sets consumed to 8, which
// leaves "completed" as the result.
LevelLine ParseLevelLine(const std::string& line) {
  LevelLine l;
  const auto comma = line.find(',');
  const std::string head = line.substr(0, comma);
  int consumed = 0;
  // %n stores the characters read so far but does not count as a conversion, so a match returns 1,
  // not 2.
  if (std::sscanf(head.c_str(), "level %d %n", &l.level, &consumed) >= 1) {
    l.result = head.substr(static_cast<std::size_t>(consumed));
  } else {
    // A head that does not begin with a level number is kept whole as the result, with level 0.
    l.result = head;
  }
  if (comma != std::string::npos) {
    std::sscanf(line.c_str() + comma, ", %d s left, %d star", &l.secondsLeft, &l.stars);
    // The offers are found backwards from their word, not by position, so they are still read when
    // the time or the stars are left out. The + 2 steps over the comma and blank before the
    // number.
    const auto offer = line.find(" offer");
    const auto before = offer == std::string::npos ? offer : line.rfind(", ", offer);
    if (before != std::string::npos) std::sscanf(line.c_str() + before + 2, "%d", &l.offers);
  }
  return l;
}

// What the notification pass at the end of PlayPlayer needs to know of a launch once it is over.
struct Launch {
  int number = 0;
  int day = 0;
  double start = 0.0, end = 0.0;
  std::map<int, platform::ScheduledNotification> notifications;  // held at its end
};

}  // namespace

// Each bound belongs to the band above it: 499 is Poor, 500 is Low and 3000 is UltraHigh.
const char* RatingBand(int freeMemoryMb) {
  // The quality adjuster's memory thresholds (its scene defaults).
  if (freeMemoryMb < 500) return "Poor";
  if (freeMemoryMb < 1000) return "Low";
  if (freeMemoryMb < 2000) return "Medium";
  if (freeMemoryMb < 3000) return "High";
  return "UltraHigh";
}

// Traits come from the run's seed and the player's index alone, so the same player meets each
// variant. A variantIndex outside the list throws from at(); a failure inside a launch does not
// leave this function but becomes part of that launch's row.
Rows PlayPlayer(const SimSetup& setup, int variantIndex, int player) {
  const Variant& variant = setup.variants.at(static_cast<std::size_t>(variantIndex));
  const Population& pop = setup.population;
  const PlayerTraits p = pop.Draw(setup.seed, player);
  const std::string vname = variant.name;
  const auto pid = static_cast<int64_t>(player);
  Rows rows;
  std::unique_ptr<engine::PreferencesStore> store = engine::PreferencesStore::InMemory();
  // The notifications left by the last launch that gave a result; the next launch starts with
  // them.
  std::map<int, platform::ScheduledNotification> phone;
  std::vector<Launch> launches;
  // Minus infinity lets the first launch start at its drawn hour, since any real time is later.
  double lastEnd = -std::numeric_limits<double>::infinity();
  int daysActive = 0, failedLaunches = 0;
  int64_t levelsUnlocked = 0;
  double revenueTotal = 0.0;
  // With daysPlayed 3 the player can appear on days 0, 1 and 2 at most, even in a longer run.
  const int lastDay = std::min(setup.days, p.daysPlayed);
  for (int day = 0; day < setup.days; ++day) {
    // The Unix time of the player's local midnight: at an offset of 120 minutes the day begins
    // 7200 s before midnight UTC.
    const double dayStart = pop.startUnixSeconds + day * kDay - p.utcOffsetMinutes * 60.0;
    // The install day skips the return check, so a player has launches on day 0 whatever the
    // chance.
    if (day > 0) {
      if (day >= lastDay) break;
      double chance = p.returnChance;
      // Only firings on this local day and after the last launch ended can raise the chance.
      const auto due =
          platform::FiringsBetween(phone, std::max(lastEnd, dayStart), dayStart + kDay);
      if (!due.empty()) chance += p.notificationBoost;
      DrawStream s(p.seed, "return", static_cast<uint64_t>(day));
      // With a chance of 0.4 and a boost of 0.3, a draw of 0.55 brings the player back only if a
      // notification is due. Draws stay below 1, so a chance of 1 or more cannot fail, and a
      // chance of 0 cannot succeed.
      if (!(s.Uniform() < chance)) continue;
    }
    ++daysActive;
    const int count = pop.LaunchesOn(p, day);
    std::vector<std::pair<double, int>> hours;  // (local hour, draw index)
    for (int i = 0; i < count; ++i) hours.emplace_back(pop.LocalHour(p, day, i), i);
    // Launches must run in time order, yet each keeps the index it was drawn with. Hours 20 and 9
    // are played as 9 then 20, and the launch at 9 still takes its length from draw 1.
    std::sort(hours.begin(), hours.end());
    for (const auto& [hour, drawIndex] : hours) {
      Launch l;
      l.number = static_cast<int>(launches.size()) + 1;
      l.day = day;
      // A launch drawn for a time when the previous one is still running, or within a minute of
      // its end, is pushed back. If the last ended at 10:05:00, a launch drawn for 10:00 starts at
      // 10:06:00.
      l.start = std::max(dayStart + hour * 3600.0, lastEnd + kGapSeconds);
      l.start = std::round(l.start);  // whole seconds, as a clock shows them
      const double planned = pop.LaunchSeconds(p, day, drawIndex);
      const platform::World world = LaunchWorld(setup, variant, p, day, l.number, l.start, planned);
      LaunchOptions lo;
      lo.index = l.number;
      lo.seed = LaunchSeed(p.seed, l.number);
      lo.notifications = phone;
      // The limit lies past the planned length so that the app has time to react to losing focus
      // before it is stopped.
      lo.timeLimit = planned + kLeaveSeconds;
      std::string failure;
      LaunchResult r;
      bool ok = false;
      int64_t session = 0;
      // Collected while the app and its services are alive, and moved into rows once the launch's
      // own row has been written.
      Rows launchRows;
      const int64_t n = l.number;
      // An exception ends this launch only: its text goes into the row as the failure and the
      // player's days go on.
      try {
        App app(setup.content, world, lo, std::nullopt);
        // Handing over the player's one store is what lets this launch find the preferences that
        // earlier launches wrote.
        app.UseStore(store->Share());
        bool left = false;
        for (;;) {
          if (auto done = app.Step()) {
            r = *done;
            break;
          }
          // The small allowance lets a clock that sums to just under the planned length count as
          // having reached it. left makes sure focus is taken away once, after which stepping goes
          // on until the app reports its result.
          if (!left && app.engine().time().unscaledTime + 1e-6 >= planned) {
            app.engine().SetFocus(false);  // the player leaves; the app closes shortly after
            left = true;
          }
        }
        // Set before the services are read, so an exception further down marks the launch as
        // failed but still keeps its result, length and notifications.
        ok = true;
        session = app.engine().prefs().GetInt("SDKsessionNumber");
        engine::Engine::Scope scope(app.engine());
        platform::Services& services = platform::Services::Of(app.engine());
        // Counts per service and event name, so a launch gets one row for each name and not one
        // for each event.
        std::map<std::pair<std::string, std::string>, int64_t> events;
        for (const auto& e : services.Get<platform::FirebaseStandIn>().events()) {
          ++events[{"Firebase", e.name}];
        }
        for (const auto& e : services.Get<platform::ByteBrewStandIn>().events()) {
          ++events[{"ByteBrew", e.name}];
        }
        const auto& af = services.Get<platform::AppsFlyerStandIn>();
        for (const auto& e : af.events()) ++events[{"AppsFlyer", e.name}];
        // Ad revenue reports are kept apart from the other events, so they are added under a name
        // of their own, and only when there are some, which avoids a row with a count of 0.
        if (!af.revenues().empty()) {
          events[{"AppsFlyer", "logAdRevenue"}] += static_cast<int64_t>(af.revenues().size());
        }
        for (const auto& [key, c] : events) {
          launchRows[Table::Events].push_back(
              {vname, pid, n, int64_t{day}, key.first, key.second, c});
        }
        auto fill = [&](const char* network, const platform::AdInventory& inv) {
          for (const auto& [kind, c] : inv.ledger()) {
            launchRows[Table::Fill].push_back({vname, pid, n, int64_t{day}, std::string(network),
                                               std::string(platform::FormatName(kind)),
                                               int64_t{c.loadsAnswered}, int64_t{c.loadsFilled}});
          }
        };
        fill("AdMob", services.Get<platform::AdMobStandIn>().inventory());
        fill("AppLovinMAX", services.Get<platform::MaxStandIn>().inventory());
      } catch (const std::exception& e) {
        failure = e.what();
      }
      // A launch that ran to its end still counts as failed if the store lost writes, because
      // later launches build on what it stored.
      if (ok && r.lostWrites > 0) failure = "store writes lost: " + r.lostWrite;
      const bool failed = !failure.empty();
      failedLaunches += failed ? 1 : 0;
      // Without a result the launch has no length, so the next one may start 60 s after this one's
      // start.
      l.end = l.start + (ok ? r.seconds : 0.0);
      lastEnd = l.end;
      // Without a result, the phone and the unlocked levels stay as the previous launch left them.
      if (ok) {
        phone = r.notifications;
        if (r.levelsUnlocked) levelsUnlocked = *r.levelsUnlocked;
      }
      l.notifications = phone;
      std::string end = "failed";
      if (ok) {
        switch (r.reason) {
          case LaunchResult::Reason::TimeLimit:
            end = "left";
            break;
          case LaunchResult::Reason::Idle:
            end = "idle";
            break;
          case LaunchResult::Reason::Quit:
            end = "quit";
            break;
          default:
            end = r.description;
        }
      }
      // A launch at its planned length ends at the launch's time limit: the player left.
      const std::string stopped = !ok ? failure
                                  : end == "left"
                                      ? fmt::format("the player left after {:.0f} s", planned)
                                      : r.description;
      revenueTotal += r.sdk.adRevenue;
      rows[Table::Launches].push_back(
          {vname,
           pid,
           n,
           int64_t{day},
           engine::DateTime::FromUnix(l.start, p.utcOffsetMinutes).ToString(),
           l.start,
           planned,
           r.seconds,
           r.frames,
           end,
           int64_t{failed},
           failure,
           session,
           int64_t{r.levelsPlayed},
           int64_t{r.levelsCompleted},
           int64_t{r.levelsUnlocked.value_or(0)},
           int64_t{r.sdk.appOpenAdsShown},
           r.sdk.adRevenue,
           r.sdk.consent,
           int64_t{r.sdk.remoteConfigTaken},
           static_cast<int64_t>(r.warnings),
           static_cast<int64_t>(r.errors),
           stopped});
      // Numbers the level lines from 1 within each launch, in the order they were played.
      int64_t seq = 0;
      for (const std::string& line : r.levels) {
        const LevelLine ll = ParseLevelLine(line);
        rows[Table::Levels].push_back({vname, pid, n, ++seq, int64_t{day}, session,
                                       int64_t{ll.level}, ll.result, int64_t{ll.secondsLeft},
                                       int64_t{ll.stars}, int64_t{ll.offers}});
      }
      for (const auto& [key, v] : r.sdk.ads.rows) {
        const auto& [format, network, placement] = key;
        rows[Table::Ads].push_back({vname, pid, n, int64_t{day}, session, format, network,
                                    placement, int64_t{v.impressions}, int64_t{v.clicks},
                                    int64_t{v.failures}, v.revenue});
      }
      for (Table t : {Table::Fill, Table::Events}) {
        auto& into = rows[t];
        for (Row& row : launchRows[t]) into.push_back(std::move(row));
      }
      launches.push_back(std::move(l));
    }
  }
  // The notifications that fired while the player was away, and whether the player came back
  // later that same day.
  const double horizon = pop.startUnixSeconds + setup.days * kDay - p.utcOffsetMinutes * 60.0;
  for (std::size_t i = 0; i < launches.size(); ++i) {
    const Launch& l = launches[i];
    // A launch's notifications count from its end to the start of the next launch, since the next
    // one replaces the set with its own.
    const double until = i + 1 < launches.size() ? launches[i + 1].start : horizon;
    for (const platform::NotificationFiring& f :
         platform::FiringsBetween(l.notifications, l.end, until)) {
      const double local = f.unixSeconds + p.utcOffsetMinutes * 60.0;
      // The local day of the firing. At an offset of 60 minutes, a firing 84600 s after the start
      // is 88200 s in local time, and 88200 / 86400 rounds down to day 1.
      const auto day = static_cast<int64_t>(std::floor((local - pop.startUnixSeconds) / kDay));
      const double dayEnd =
          pop.startUnixSeconds + static_cast<double>(day + 1) * kDay - p.utcOffsetMinutes * 60.0;
      // Checking the next launch is enough: launches are in time order, so if that one starts
      // after the day's end, so do the rest.
      const bool returned = i + 1 < launches.size() && launches[i + 1].start < dayEnd;
      rows[Table::Notifications].push_back(
          {vname, pid, int64_t{l.number}, int64_t{f.notification.id}, f.unixSeconds,
           engine::DateTime::FromUnix(f.unixSeconds, p.utcOffsetMinutes).ToString(), day,
           int64_t{returned}});
    }
  }
  // One row sums up the player after all launches. The seed is written as text because an unsigned
  // 64-bit value may not fit the int64_t used for whole numbers.
  rows[Table::Players].push_back({vname,
                                  pid,
                                  std::to_string(p.seed),
                                  int64_t{p.daysPlayed},
                                  p.returnChance,
                                  p.notificationBoost,
                                  p.consent,
                                  p.device.model,
                                  int64_t{p.device.memory},
                                  int64_t{p.device.freeMemory},
                                  std::string(RatingBand(p.device.freeMemory)),
                                  p.connectivity,
                                  int64_t{p.utcOffsetMinutes},
                                  int64_t{p.countryTier},
                                  p.skill.aimErrorDegrees,
                                  p.skill.reactionSeconds,
                                  p.skill.watchesVideos,
                                  p.skill.pauses,
                                  p.skill.rates,
                                  static_cast<int64_t>(launches.size()),
                                  int64_t{daysActive},
                                  int64_t{failedLaunches},
                                  levelsUnlocked,
                                  revenueTotal});
  return rows;
}

}  // namespace app::sim
