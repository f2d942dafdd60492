/*
 * Runs the game for one or more launches in a row and sums them up. Play checks the options, loads
 * the content, world and script, then builds and runs one App per launch, handing the
 * notifications of each launch to the next and sharing one store, trace stream and progress view
 * between them. The results gather in a PlaySummary, whose Format writes them as a table.
 * DefaultPrefsFile names the store's usual place, and CheckOutputs keeps the store and the trace
 * from overwriting the run's inputs.
 */
#include "app/play.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include "app/app.h"
#include "app/embedded_content.h"
#include "app/input_error.h"
#include "app/progress_view.h"
#include "app/registration.h"
#include "app/script/script.h"
#include "engine/meta/registry.h"
#include "engine/prefs/preferences_store.h"

namespace app {

namespace fs = std::filesystem;

constexpr double kSecondsPerDay = 86400.0;

// One launch that missed its goal makes the whole run miss it; with no launches the answer is
// true.
bool PlaySummary::reachedGoal() const {
  for (const LaunchResult& r : launches) {
    if (!r.reachedGoal) return false;
  }
  return true;
}

// Appends one labelled row after another to a single string. Labels are padded to 18 characters so
// the values line up, and a row with an empty label continues the one above.
std::string PlaySummary::Format() const {
  std::string s = "summary\n";
  auto row = [&](std::string_view label, const std::string& value) {
    s += fmt::format("  {:<18} {}\n", label, value);
  };
  row("launches", std::to_string(launches.size()));
  row("frames simulated", std::to_string(frames));
  row("simulated time", fmt::format("{:.2f} s", seconds));
  // The floor of one microsecond avoids a division by zero. For example, 120 simulated seconds in
  // 2 s of wall time give "x 60".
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
    for (const std::string& level : launches[i].levels) {
      row("story", (launches.size() > 1 ? fmt::format("launch {}: ", i + 1) : "") + level);
    }
  }
  for (std::size_t i = 0; i < launches.size(); ++i) {
    for (const std::string& visit : launches[i].openWorld) {
      row("open world", (launches.size() > 1 ? fmt::format("launch {}: ", i + 1) : "") + visit);
    }
  }
  row("log", fmt::format("{} warning{}, {} error{}", warnings, warnings == 1 ? "" : "s", errors,
                         errors == 1 ? "" : "s"));
  double revenue = 0.0;
  int openAds = 0;
  std::size_t firebase = 0, byteBrew = 0, appsFlyer = 0;
  for (const LaunchResult& r : launches) {
    revenue += r.sdk.adRevenue;
    openAds += r.sdk.appOpenAdsShown;
    firebase += r.firebaseEvents;
    byteBrew += r.byteBrewEvents;
    appsFlyer += r.appsFlyerEvents;
  }
  // Writes one row per launch in which the SDK was present, with the text made by the given
  // function; the launch number is added only when there are several.
  auto each = [&](std::string_view label, auto text) {
    for (std::size_t i = 0; i < launches.size(); ++i) {
      if (!launches[i].sdk.present) continue;
      row(i == 0 ? label : "",
          (launches.size() > 1 ? fmt::format("launch {}: ", i + 1) : "") + text(launches[i].sdk));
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
  row("app-open ads", std::to_string(openAds));
  row("ad revenue", fmt::format("{:.6f} USD", revenue));
  sdk::AdTally ads;
  // Launches are merged by (format, network, placement), so the same ad source seen in two
  // launches gives one row with the sums.
  for (const LaunchResult& r : launches) {
    for (const auto& [key, v] : r.sdk.ads.rows) {
      sdk::AdTally::Row& sum = ads.rows[key];
      sum.impressions += v.impressions;
      sum.clicks += v.clicks;
      sum.failures += v.failures;
      sum.revenue += v.revenue;
    }
  }
  bool first = true;
  for (const auto& [key, v] : ads.rows) {
    const auto& [format, network, placement] = key;
    // exchange returns true the first time and false from then on, so the label stands on the
    // first row alone.
    row(std::exchange(first, false) ? "ads" : "",
        fmt::format("{} {} {}: {} impressions, {} clicks, {} failures, {:.6f} USD", format, network,
                    placement, v.impressions, v.clicks, v.failures, v.revenue));
  }
  row("events",
      fmt::format("Firebase {}, ByteBrew {}, AppsFlyer {}", firebase, byteBrew, appsFlyer));
  if (lostWrites > 0) {
    row("lost writes", fmt::format("{} (progress not saved; latest: {})", lostWrites, lostWrite));
  }
  // Entry i is the gap after launch i + 1. With two launches, entry 0 reads "between launches 1
  // and 2" and entry 1 "after launch 2, a week away".
  for (std::size_t i = 0; i < awayNotifications.size(); ++i) {
    const bool last = i + 1 == awayNotifications.size();
    std::string text = last ? fmt::format("after launch {}, a week away: ", i + 1)
                            : fmt::format("between launches {} and {}: ", i + 1, i + 2);
    std::map<int, std::pair<int, std::string>> byId;  // id -> (times fired, first time)
    for (const platform::NotificationFiring& f : awayNotifications[i]) {
      // operator[] starts a new id at a count of 0, so the time is taken from the first firing
      // listed for that id, and later ones only raise the count. It is shown at the notification's
      // own UTC offset.
      auto& [count, first] = byId[f.notification.id];
      if (count++ == 0) {
        first = engine::DateTime::FromUnix(f.unixSeconds, f.notification.offsetMinutes).ToString();
      }
    }
    if (byId.empty()) text += "none";
    bool firstEntry = true;
    for (const auto& [id, fired] : byId) {
      text +=
          fmt::format("{}{} x{} from {}", firstEntry ? "" : ", ", id, fired.first, fired.second);
      firstEntry = false;
    }
    row(i == 0 ? "notifications" : "", text);
  }
  for (std::size_t i = 0; i < launches.size(); ++i) {
    const LaunchResult& r = launches[i];
    row(i == 0 ? "stopped" : "",
        fmt::format("{}{} at {:.2f} s{}",
                    launches.size() > 1 ? fmt::format("launch {}: ", i + 1) : "", r.description,
                    r.seconds, r.reachedGoal ? "" : " (no --until condition held)"));
  }
  return s;
}

// A relative XDG_DATA_HOME is ignored, as the XDG convention asks, and HOME is tried next; an
// empty HOME counts as unset. With HOME "/home/ann" the store is
// "/home/ann/.local/share/onslaught/prefs.db".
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
  // For two existing files equivalent compares the files themselves, so a hard link or a symbolic
  // link under another name is recognised as well.
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  // weakly_canonical accepts a path whose last parts do not exist yet. If either path cannot be
  // resolved, the two count as different.
  const fs::path x = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path y = fs::weakly_canonical(b, ec);
  return !ec && x == y;
}

struct NamedFile {
  std::string what;  // "the world (--world)"
  fs::path path;
};

// Refuses an output that would overwrite an input or the store (or the store's journal).
void CheckOutputs(const PlayOptions& options, const engine::Content& content) {
  std::vector<NamedFile> inputs;
  if (options.world) inputs.push_back({"the world (--world)", *options.world});
  if (options.script) inputs.push_back({"the script (--script)", *options.script});
  if (options.content) {
    // Content file names are relative to the content folder, so they are joined to it before being
    // compared. Built-in content has no files on disk to protect.
    for (const auto& [rel, text] : content.files()) {
      inputs.push_back({"a content file (--content)", *options.content / rel});
    }
  }
  auto refuse = [](std::string_view option, const fs::path& path, const NamedFile& input) {
    throw InputError(std::string(option) + ": " + path.string() + " is " + input.what +
                     "; refusing to overwrite it");
  };
  // The store is compared before it joins the list of inputs below; the other way round it would
  // match itself, and every run with a store would be refused.
  if (options.prefs) {
    for (const NamedFile& input : inputs) {
      if (SameFile(*options.prefs, input.path)) refuse("--prefs", *options.prefs, input);
    }
  }
  if (options.trace) {
    if (options.prefs) {
      inputs.push_back({"the preferences store (--prefs)", *options.prefs});
      // The journal's name is the store's with a suffix: "prefs.db" gives "prefs.db-journal".
      inputs.push_back(
          {"the preferences store's journal", fs::path(options.prefs->string() + "-journal")});
    }
    for (const NamedFile& input : inputs) {
      if (SameFile(*options.trace, input.path)) refuse("--trace", *options.trace, input);
    }
  }
}

}  // namespace

// Wrong input throws InputError before the trace file is emptied, since the first App is built
// ahead of opening it. The launches then run one after another, and the notifications due between
// them are worked out at the end, from the finished results.
PlaySummary Play(const PlayOptions& options, std::ostream* progress) {
  // This comes first because the script is loaded against the global registry.
  RegisterComponents();
  if (options.launches < 1) {
    throw InputError("--launches: expected 1 or more, got " + std::to_string(options.launches));
  }
  const auto lastOffset = static_cast<uint64_t>(options.launches - 1);
  // Launch i gets seed + i - 1. Comparing with the maximum less the offset avoids a sum that could
  // itself wrap: with 3 launches the offset is 2, so a seed of the maximum less 1 is refused, as
  // the third launch would pass the maximum.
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

  // The stream is created closed so that the first App can already share it; the file behind it is
  // opened, and emptied, only once that App has been built.
  auto traceFile = std::make_shared<std::ofstream>();
  std::shared_ptr<std::ostream> trace;
  if (options.trace) trace = traceFile;
  std::shared_ptr<ProgressView> view;
  if (progress != nullptr) view = std::make_shared<ProgressView>(*progress);

  std::unique_ptr<engine::PreferencesStore> store;
  PlaySummary summary;
  // Builds launch `index`, counted from 1. It reads the previous launch's notifications from the
  // summary, so that result must have been pushed before the call. With seed 7 and 2 days between
  // launches, launch 3 gets seed 9 and a start 4 days, or 345600 s, after the world's own.
  auto makeApp = [&](int index) {
    LaunchOptions lo = options.launch;
    lo.index = index;
    lo.seed = options.launch.seed + static_cast<uint64_t>(index - 1);
    if (!summary.launches.empty()) lo.notifications = summary.launches.back().notifications;
    platform::World launchWorld = world;
    launchWorld.startUnixSeconds += (index - 1) * world.daysBetweenLaunches * kSecondsPerDay;
    auto app = std::make_unique<App>(content, launchWorld, lo, std::nullopt, trace);
    if (script) app->SetScript(*script);
    if (view) app->SetObserver(view);
    return app;
  };

  std::unique_ptr<App> first = makeApp(1);  // checks the scene, conditions and autopilot plan
  // The store is ours for the whole run, so no other process can write it between launches.
  if (options.prefs) store = engine::PreferencesStore::Open(*options.prefs, options.storeWait);
  if (options.trace) {
    std::error_code ec;
    // A failure to make the folders is not looked at here; it shows when the file cannot be opened
    // just below.
    if (options.trace->has_parent_path()) fs::create_directories(options.trace->parent_path(), ec);
    traceFile->open(*options.trace, std::ios::binary | std::ios::trunc);
    if (!*traceFile) throw InputError("--trace: cannot write " + options.trace->string());
  }
  // The clock starts after the inputs are loaded and the first App is built, so the wall time
  // leaves that work out but includes building the later ones.
  const auto wallStart = std::chrono::steady_clock::now();
  for (int i = 1; i <= options.launches; ++i) {
    // The App lives for one pass of the loop, so it is destroyed before the next one is built.
    std::unique_ptr<App> app = i == 1 ? std::move(first) : makeApp(i);
    if (store) app->UseStore(store->Share());
    LaunchResult r = app->Run();
    summary.frames += r.frames;
    summary.seconds += r.seconds;
    summary.warnings += r.warnings;
    summary.errors += r.errors;
    // Unlocked levels and best times describe the state at a launch's end, so the last launch's
    // values replace the earlier ones, while the counters add up.
    summary.levelsUnlocked = r.levelsUnlocked;
    summary.levelsPlayed += r.levelsPlayed;
    summary.levelsCompleted += r.levelsCompleted;
    summary.levelsFailedByTime += r.levelsFailedByTime;
    summary.levelsFailedByHealth += r.levelsFailedByHealth;
    summary.bestTimes = r.bestTimes;
    summary.lostWrites += r.lostWrites;
    if (r.lostWrites > 0) summary.lostWrite = r.lostWrite;
    // The result is moved away here, so nothing may read r after this line.
    summary.launches.push_back(std::move(r));
  }
  // A second pass is needed because a gap ends at the next launch's start, which is known only
  // from that launch's result.
  for (std::size_t i = 0; i < summary.launches.size(); ++i) {
    const LaunchResult& r = summary.launches[i];
    const double end = r.startUnixSeconds + r.seconds;
    // After the last launch: the week a player who never returns would see.
    const double next = i + 1 < summary.launches.size() ? summary.launches[i + 1].startUnixSeconds
                                                        : end + 7 * kSecondsPerDay;
    summary.awayNotifications.push_back(platform::FiringsBetween(r.notifications, end, next));
  }
  summary.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  if (options.trace) {
    // Flushing first pushes out the last buffered bytes, so a failure to write them is seen by the
    // check.
    traceFile->flush();
    if (!*traceFile) throw InputError("--trace: writing " + options.trace->string() + " failed");
  }
  return summary;
}

}  // namespace app
