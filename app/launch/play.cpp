/*
 * Runs a series of launches on one store and turns their results into the closing summary. Play()
 * checks the options and inputs, builds the first App, opens the store and then the trace, and
 * only then starts the loop. Each result goes both to the PlaySummary, which sums it, and to
 * LaunchTotals, which also supplies the notifications the next launch begins with. After the last
 * launch the totals are closed and copied into the summary, and Format() lays that out as labelled
 * rows.
 */
#include "app/launch/play.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include "app/launch/app.h"
#include "app/launch/embedded_content.h"
#include "app/launch/input_error.h"
#include "app/launch/launch_totals.h"
#include "app/launch/progress_view.h"
#include "app/launch/registration.h"
#include "app/launch/store_start.h"
#include "app/launch/trace_file.h"
#include "app/script/script.h"
#include "engine/meta/registry.h"
#include "engine/prefs/preferences_store.h"

namespace app {

namespace fs = std::filesystem;

constexpr double kSecondsPerDay = 86400.0;

// Counts add up over the launches, while levelsUnlocked and bestTimes are replaced: they describe
// the store at a launch's end, so the last launch's values stand for the run.
void PlaySummary::AddLaunch(const LaunchResult& r) {
  frames += r.frames;
  seconds += r.seconds;
  warnings += r.warnings;
  errors += r.errors;
  levelsUnlocked = r.levelsUnlocked;
  levelsPlayed += r.levelsPlayed;
  levelsCompleted += r.levelsCompleted;
  levelsFailedByTime += r.levelsFailedByTime;
  levelsFailedByHealth += r.levelsFailedByHealth;
  bestTimes = r.bestTimes;
  lostWrites += r.lostWrites;
  // Only a launch that lost a write replaces the message, so a later launch without losses does
  // not blank it.
  if (r.lostWrites > 0) lostWrite = r.lostWrite;
}

// Call once, after LaunchTotals::Close(): before it the latest launch is absent from kept(), and a
// second call would append the launches again. `launches` and `awayNotifications` are filled in
// step, so one index serves both.
void PlaySummary::TakeTotals(const LaunchTotals& totals) {
  launchCount = totals.count();
  for (const LaunchTotals::Kept* kept : totals.kept()) {
    launches.push_back(kept->result);
    awayNotifications.push_back(kept->away);
  }
  adRevenue = totals.adRevenue();
  appOpenAdsShown = totals.appOpenAdsShown();
  firebaseEvents = totals.firebaseEvents();
  byteBrewEvents = totals.byteBrewEvents();
  appsFlyerEvents = totals.appsFlyerEvents();
  ads = totals.ads();
  adFormats = totals.adFormats();
  firstMissedGoal = totals.firstMissedGoal();
}

// Depends on TakeTotals(): until it has run, firstMissedGoal is empty and this gives true.
bool PlaySummary::reachedGoal() const {
  return !firstMissedGoal;
}

// Rows have a label column padded to 18 characters. Where several launches report the same thing,
// most sections print the label on the first row only and leave it blank below.
std::string PlaySummary::Format() const {
  std::string s = "summary\n";
  auto row = [&](std::string_view label, const std::string& value) {
    s += fmt::format("  {:<18} {}\n", label, value);
  };
  const bool several = launchCount > 1;
  auto prefix = [&](const LaunchResult& r) {
    return several ? fmt::format("launch {}: ", r.index) : std::string();
  };
  // Between the first and the last kept launches, when some were not kept.
  auto gap = [&](std::size_t i, std::string_view label) {
    // Index kShown is the first launch kept from the end of the run. With 45 launches 40 are kept,
    // so at i = 20 the row says that launches 21 to 25 are not shown.
    if (i == LaunchTotals::kShown && launchCount > launches.size()) {
      row(label, fmt::format("... launches {} to {} not shown (each one's stop is in the trace)",
                             LaunchTotals::kShown + 1, launchCount - LaunchTotals::kShown));
    }
  };
  // Drops the first word, since the row label already says "store". Without a space, npos + 1
  // wraps to 0 and the whole text stays.
  if (!store.empty()) row("store", store.substr(store.find(' ') + 1));
  row("launches", std::to_string(launchCount));
  row("frames simulated", std::to_string(frames));
  row("simulated time", fmt::format("{:.2f} s", seconds));
  // The floor keeps a run with no measurable wall time from dividing by zero.
  const double speed = seconds / std::max(wallSeconds, 1e-6);
  row("wall time", fmt::format("{:.3f} s (x {:.0f} real time)", wallSeconds, speed));
  row("levels played",
      fmt::format("{} (completed {}, failed by time {}, by health {})", levelsPlayed,
                  levelsCompleted, levelsFailedByTime, levelsFailedByHealth));
  std::string best;
  for (const auto& [level, seconds] : bestTimes) {
    best += fmt::format("{}level {} {} s", best.empty() ? "" : ", ", level, seconds);
  }
  row("levels unlocked", levelsUnlocked ? std::to_string(*levelsUnlocked)
                                        : std::string("none (LevelsUnlocked not set)"));
  row("best times", best.empty() ? "none stored" : best);
  for (std::size_t i = 0; i < launches.size(); ++i) {
    if (!launches[i].levels.empty()) gap(i, "story");
    for (const std::string& level : launches[i].levels) row("story", prefix(launches[i]) + level);
  }
  for (std::size_t i = 0; i < launches.size(); ++i) {
    if (launches[i].gaveUp.empty()) continue;
    row("gave up", prefix(launches[i]) + launches[i].gaveUp);
  }
  for (std::size_t i = 0; i < launches.size(); ++i) {
    for (const std::string& visit : launches[i].openWorld) {
      row("open world", prefix(launches[i]) + visit);
    }
  }
  row("log", fmt::format("{} warning{}, {} error{}", warnings, warnings == 1 ? "" : "s", errors,
                         errors == 1 ? "" : "s"));
  // Prints one row per kept launch that has an SDK report. The label goes on the first row
  // printed, which need not be launch 1, hence the flag and not a test on i.
  auto each = [&](std::string_view label, auto text) {
    bool first = true;
    for (std::size_t i = 0; i < launches.size(); ++i) {
      if (!launches[i].sdk.present) continue;
      gap(i, "");
      row(std::exchange(first, false) ? label : "", prefix(launches[i]) + text(launches[i].sdk));
    }
  };
  each("consent", [](const sdk::SdkReport& r) { return r.consent; });
  each("remote config", [](const sdk::SdkReport& r) {
    return std::string(r.remoteConfigTaken ? "taken" : "not taken (shipped AdsConfig kept)");
  });
  each("splash ended", [](const sdk::SdkReport& r) {
    return r.splashEnd.empty() ? std::string("not ended")
                               : fmt::format("{} at {:.2f} s", r.splashEnd, r.splashEndTime);
  });
  row("app-open ads", std::to_string(appOpenAdsShown));
  // Two separate counts share the row: `paid` is what the networks recorded by format, adRevenue
  // what the SDK added up itself.
  double paid = 0.0;
  for (const auto& [format, v] : adFormats) paid += v.revenue;
  row("ad revenue",
      fmt::format("{:.6f} USD paid by the networks (the SDK counted {:.6f} USD)", paid, adRevenue));
  bool firstFormat = true;
  for (const auto& [format, v] : adFormats) {
    // With no load answered there is no rate to give, and the division would be by zero. Otherwise
    // 3 filled of 4 answered reads "fill 3 of 4 loads (75%)".
    const std::string fill =
        v.loadsAnswered == 0
            ? std::string("no loads answered")
            : fmt::format("fill {} of {} loads ({:.0f}%)", v.loadsFilled, v.loadsAnswered,
                          100.0 * v.loadsFilled / v.loadsAnswered);
    row(std::exchange(firstFormat, false) ? "ad formats" : "",
        fmt::format("{}: {} impression{}, {:.6f} USD, {}", format, v.impressions,
                    v.impressions == 1 ? "" : "s", v.revenue, fill));
  }
  bool first = true;
  for (const auto& [key, v] : ads.rows) {
    const auto& [format, network, placement] = key;
    row(std::exchange(first, false) ? "ads" : "",
        fmt::format("{} {} {}: {} impressions, {} clicks, {} failures, {:.6f} USD", format, network,
                    placement, v.impressions, v.clicks, v.failures, v.revenue));
  }
  row("events", fmt::format("Firebase {}, ByteBrew {}, AppsFlyer {}", firebaseEvents,
                            byteBrewEvents, appsFlyerEvents));
  if (lostWrites > 0) {
    row("lost writes", fmt::format("{} (progress not saved; latest: {})", lostWrites, lostWrite));
  }
  if (!traceFailure.empty()) row("trace", "incomplete: " + traceFailure);
  for (std::size_t i = 0; i < awayNotifications.size() && i < launches.size(); ++i) {
    const int index = launches[i].index;
    // Launch numbers are 1-based, so the final launch is the one whose index equals launchCount.
    // The position i would not do, as it falls behind the index once launches are left out.
    const bool last = static_cast<std::size_t>(index) == launchCount;
    std::string text = last ? fmt::format("after launch {}, a week away: ", index)
                            : fmt::format("between launches {} and {}: ", index, index + 1);
    std::map<int, std::pair<int, std::string>> byId;  // id -> (times fired, first time)
    for (const platform::NotificationFiring& f : awayNotifications[i]) {
      // The first firing listed for an id supplies the time, in the notification's own UTC offset;
      // later ones only raise the count. Three firings of id 7 become "7 x3 from" and that time.
      auto& [count, first] = byId[f.notification.id];
      if (count++ == 0) {
        first = engine::DateTime::FromUnix(f.unixSeconds, f.notification.offsetMinutes).ToString();
      }
    }
    // The row is printed even when nothing fired, so each kept launch has its line.
    if (byId.empty()) text += "none";
    bool firstEntry = true;
    for (const auto& [id, fired] : byId) {
      text +=
          fmt::format("{}{} x{} from {}", firstEntry ? "" : ", ", id, fired.first, fired.second);
      firstEntry = false;
    }
    gap(i, "");
    row(i == 0 ? "notifications" : "", text);
  }
  for (std::size_t i = 0; i < launches.size(); ++i) {
    const LaunchResult& r = launches[i];
    gap(i, "");
    row(i == 0 ? "stopped" : "",
        fmt::format("{}{} at {:.2f} s{}", prefix(r), r.description, r.seconds,
                    r.reachedGoal ? "" : " (no --until condition held)"));
  }
  return s;
}

// Only builds the path and creates nothing. An XDG_DATA_HOME that is unset, empty or relative is
// passed over in favour of HOME; if HOME is unset or empty too, it throws InputError.
std::filesystem::path DefaultPrefsFile() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "onslaught" / "prefs.db";
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    throw InputError("--prefs: neither XDG_DATA_HOME nor HOME is set; name the store with --prefs");
  }
  return std::filesystem::path(home) / ".local" / "share" / "onslaught" / "prefs.db";
}

namespace {

// True when `a` and `b` name one file: the same file on disk when both exist, else the same path
// once the links of its existing part are resolved (a file the run is about to create).
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // Comparing the files themselves also catches two names joined by a symbolic or hard link, which
  // comparing the text of the paths would miss.
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  // weakly_canonical accepts a path whose last parts do not exist yet, as with an output still to
  // be created. If either path cannot be resolved, the two count as different.
  const fs::path x = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path y = fs::weakly_canonical(b, ec);
  return !ec && x == y;
}

// An input paired with the words that name it in the refusal message, where `what` follows "is".
struct NamedFile {
  std::string what;  // "the world (--world)"
  fs::path path;
};

// Refuses an output that would overwrite an input or the store (or the store's journal).
void CheckOutputs(const PlayOptions& options, const engine::Content& content) {
  std::vector<NamedFile> inputs;
  if (options.world) inputs.push_back({"the world (--world)", *options.world});
  if (options.script) inputs.push_back({"the script (--script)", *options.script});
  // Embedded content has no files given on the command line to protect, so only a --content folder
  // adds entries, one for each file loaded from it.
  if (options.content) {
    for (const auto& [rel, text] : content.files()) {
      inputs.push_back({"a content file (--content)", *options.content / rel});
    }
  }
  auto refuse = [](std::string_view option, const fs::path& path, const NamedFile& input) {
    throw InputError(std::string(option) + ": " + path.string() + " is " + input.what +
                     "; refusing to overwrite it");
  };
  // This check comes before the store joins `inputs`; afterwards --prefs would match itself and be
  // refused.
  if (options.prefs) {
    for (const NamedFile& input : inputs) {
      if (SameFile(*options.prefs, input.path)) refuse("--prefs", *options.prefs, input);
    }
  }
  if (options.trace) {
    if (options.prefs) {
      inputs.push_back({"the preferences store (--prefs)", *options.prefs});
      inputs.push_back(
          {"the preferences store's journal", fs::path(options.prefs->string() + "-journal")});
    }
    for (const NamedFile& input : inputs) {
      if (SameFile(*options.trace, input.path)) refuse("--trace", *options.trace, input);
    }
  }
}

// A trace file the disk stopped taking (full, or past a file-size limit) is noted once, with the
// reason the system gave; the run goes on, and the store keeps its writes.
void NoteTraceFailure(const TraceFile& trace, const fs::path& file, std::string& failure) {
  // Once `failure` holds a text, later calls leave it alone, so the first reason is the one
  // reported however often this runs.
  if (failure.empty() && !trace.failure().empty()) {
    failure = "writing " + file.string() + " failed: " + trace.failure();
  }
}

}  // namespace

PlaySummary Play(const PlayOptions& options, std::ostream* progress) {
  // Comes before the script is loaded against the global registry and before any App is built.
  RegisterComponents();
  if (options.launches < 1) {
    throw InputError("--launches: expected 1 or more, got " + std::to_string(options.launches));
  }
  const auto lastOffset = static_cast<uint64_t>(options.launches - 1);
  // The last launch uses seed + launches - 1. Subtracting from the maximum keeps the test itself
  // from wrapping: with 3 launches the offset is 2, and the largest seed accepted is the maximum
  // less 2.
  if (options.launch.seed > std::numeric_limits<uint64_t>::max() - lastOffset) {
    throw InputError("--seed: with " + std::to_string(options.launches) +
                     " launches the last launch's seed would pass " +
                     std::to_string(std::numeric_limits<uint64_t>::max()) + "; give at most " +
                     std::to_string(std::numeric_limits<uint64_t>::max() - lastOffset));
  }
  // Every input is read and checked first.
  const std::shared_ptr<const engine::Content> content =
      options.content ? engine::Content::LoadDirectory(*options.content) : EmbeddedContent();
  const platform::World world =
      options.world ? platform::World::Load(*options.world) : platform::World::Default();
  std::optional<Script> script;
  if (options.script) script = Script::Load(*options.script, &engine::Registry::Global());
  CheckOutputs(options, *content);

  // The stream is built on a TraceFile that is not open yet, so Apps can be given it before the
  // file is created. It holds only a plain pointer to that buffer, so traceFile is declared first
  // and outlives this function's hold on the stream.
  auto traceFile = std::make_shared<TraceFile>();
  std::shared_ptr<std::ostream> trace;
  if (options.trace) trace = std::make_shared<std::ostream>(traceFile.get());
  std::shared_ptr<ProgressView> view;
  if (progress != nullptr) view = std::make_shared<ProgressView>(*progress, options.logLines);

  std::unique_ptr<engine::PreferencesStore> store;
  PlaySummary summary;
  LaunchTotals totals;
  // Builds the App for one launch from the shared options. For launch 2 and later, the previous
  // result must already be in `totals`, because its notifications are carried over from there.
  auto makeApp = [&](int index) {
    LaunchOptions lo = options.launch;
    lo.index = index;
    // Launch 1 runs on the given seed and each later one on the next number: seed 10 gives 10, 11,
    // 12.
    lo.seed = options.launch.seed + static_cast<uint64_t>(index - 1);
    if (const LaunchResult* before = totals.latest()) lo.notifications = before->notifications;
    platform::World launchWorld = world;
    // Counted from the first start, not from the previous launch's end. With 2 days between
    // launches, launch 3 starts 2 x 2 x 86400 = 345600 s after launch 1.
    launchWorld.startUnixSeconds += (index - 1) * world.daysBetweenLaunches * kSecondsPerDay;
    auto app = std::make_unique<App>(content, launchWorld, lo, std::nullopt, trace);
    if (script) app->SetScript(*script);
    if (view) app->SetObserver(view);
    return app;
  };

  // Built ahead of the store and the trace, so an option it rejects leaves both unopened. The loop
  // takes this App over for launch 1.
  std::unique_ptr<App> first = makeApp(1);  // checks the scene, conditions and autopilot plan
  // The store is ours for the whole run, so no other process can write it between launches.
  std::optional<FreshStoreFolder> fresh;
  std::optional<fs::path> prefs = options.prefs;
  // A fresh run replaces any --prefs path with a file in its own temporary folder.
  if (options.fresh) {
    fresh.emplace();
    prefs = fresh->path() / "prefs.db";
  }
  if (prefs) {
    // A path that does not exist yet is not a folder and passes, so a new store file can be named
    // here.
    std::error_code ec;
    if (fs::is_directory(*prefs, ec)) {
      throw InputError("--prefs: " + prefs->string() +
                       " is a folder; name the store file inside it (for example " +
                       (*prefs / "prefs.db").string() + ")");
    }
    store = engine::PreferencesStore::Open(*prefs, options.storeWait);
  }
  // Described before any unlocking, so the text shows what the run started from. The unlock's own
  // note is appended after it.
  summary.store = DescribeStore(store.get(), prefs, options.fresh);
  // A chosen level is checked against the levels the store has open, which is pointless when all
  // are about to be unlocked.
  if (options.launch.chosenLevel && !options.unlockAll) {
    CheckChosenLevel(
        store.get(), *options.launch.chosenLevel,
        options.fresh ? std::string("new store of --fresh") : "store " + StoreName(prefs, false));
  }
  if (options.unlockAll && store) summary.store += "; " + UnlockAllLevels(*store);
  if (progress != nullptr) *progress << summary.store << '\n';
  if (options.trace) {
    std::error_code ec;
    // An error in creating the folders is not looked at here, because Open() then fails and
    // reports the path.
    if (options.trace->has_parent_path()) fs::create_directories(options.trace->parent_path(), ec);
    if (!traceFile->Open(*options.trace)) {
      throw InputError("--trace: cannot write " + options.trace->string());
    }
  }
  // The clock starts after loading and opening, so wallSeconds covers the launches and not the
  // setup.
  const auto wallStart = std::chrono::steady_clock::now();
  for (int i = 1; i <= options.launches; ++i) {
    // Each App is destroyed at the end of its turn, before the next one is made.
    std::unique_ptr<App> app = i == 1 ? std::move(first) : makeApp(i);
    if (store) app->UseStore(store->Share());
    LaunchResult r = app->Run();
    // Must come before the move into `totals`, which gives the result away.
    summary.AddLaunch(r);
    totals.Add(std::move(r));
    if (options.trace) NoteTraceFailure(*traceFile, *options.trace, summary.traceFailure);
  }
  // Gives the last launch its week away and moves it to the kept ones, so it has to precede
  // TakeTotals().
  totals.Close();
  summary.TakeTotals(totals);
  summary.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  if (options.trace) {
    // Output still buffered may fail only when it is written out, so the failure is checked once
    // more after the flush.
    trace->flush();
    NoteTraceFailure(*traceFile, *options.trace, summary.traceFailure);
  }
  return summary;
}

}  // namespace app
