#include "app/play.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <utility>

#include "app/app.h"
#include "app/embedded_content.h"
#include "app/input_error.h"
#include "app/progress_view.h"
#include "app/registration.h"
#include "app/script/script.h"
#include "engine/meta/registry.h"

namespace app {

namespace fs = std::filesystem;

bool PlaySummary::reachedGoal() const {
  for (const LaunchResult& r : launches) {
    if (!r.reachedGoal) return false;
  }
  return true;
}

std::string PlaySummary::Format() const {
  std::string s = "summary\n";
  auto row = [&](std::string_view label, const std::string& value) {
    s += fmt::format("  {:<18} {}\n", label, value);
  };
  row("launches", std::to_string(launches.size()));
  row("frames simulated", std::to_string(frames));
  row("simulated time", fmt::format("{:.2f} s", seconds));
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
    row(std::exchange(first, false) ? "ads" : "",
        fmt::format("{} {} {}: {} impressions, {} clicks, {} failures, {:.6f} USD", format, network,
                    placement, v.impressions, v.clicks, v.failures, v.revenue));
  }
  row("events",
      fmt::format("Firebase {}, ByteBrew {}, AppsFlyer {}", firebase, byteBrew, appsFlyer));
  for (std::size_t i = 0; i < launches.size(); ++i) {
    const LaunchResult& r = launches[i];
    row(i == 0 ? "stopped" : "",
        fmt::format("{}{} at {:.2f} s{}",
                    launches.size() > 1 ? fmt::format("launch {}: ", i + 1) : "", r.description,
                    r.seconds, r.reachedGoal ? "" : " (no --until condition held)"));
  }
  return s;
}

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

PlaySummary Play(const PlayOptions& options, std::ostream* progress) {
  RegisterComponents();
  if (options.launches < 1) {
    throw InputError("--launches: expected 1 or more, got " + std::to_string(options.launches));
  }
  // Everything is read and checked first.
  const std::shared_ptr<const engine::Content> content =
      options.content ? engine::Content::LoadDirectory(*options.content) : EmbeddedContent();
  const platform::World world =
      options.world ? platform::World::Load(*options.world) : platform::World::Default();
  std::optional<Script> script;
  if (options.script) script = Script::Load(*options.script, &engine::Registry::Global());

  auto traceFile = std::make_shared<std::ofstream>();
  std::shared_ptr<std::ostream> trace;
  if (options.trace) trace = traceFile;
  std::shared_ptr<ProgressView> view;
  if (progress != nullptr) view = std::make_shared<ProgressView>(*progress);

  auto makeApp = [&](int index) {
    LaunchOptions lo = options.launch;
    lo.index = index;
    lo.seed = options.launch.seed + static_cast<uint64_t>(index - 1);
    auto app = std::make_unique<App>(content, world, lo, options.prefs, trace);
    if (script) app->SetScript(*script);
    if (view) app->SetObserver(view);
    return app;
  };

  PlaySummary summary;
  std::unique_ptr<App> first = makeApp(1);  // checks the scene, conditions and autopilot plan
  if (options.trace) {
    std::error_code ec;
    if (options.trace->has_parent_path()) fs::create_directories(options.trace->parent_path(), ec);
    traceFile->open(*options.trace, std::ios::binary | std::ios::trunc);
    if (!*traceFile) throw InputError("--trace: cannot write " + options.trace->string());
  }
  const auto wallStart = std::chrono::steady_clock::now();
  for (int i = 1; i <= options.launches; ++i) {
    std::unique_ptr<App> app = i == 1 ? std::move(first) : makeApp(i);
    LaunchResult r = app->Run();
    summary.frames += r.frames;
    summary.seconds += r.seconds;
    summary.warnings += r.warnings;
    summary.errors += r.errors;
    summary.levelsUnlocked = r.levelsUnlocked;
    summary.levelsPlayed += r.levelsPlayed;
    summary.levelsCompleted += r.levelsCompleted;
    summary.levelsFailedByTime += r.levelsFailedByTime;
    summary.levelsFailedByHealth += r.levelsFailedByHealth;
    summary.bestTimes = r.bestTimes;
    summary.launches.push_back(std::move(r));
  }
  summary.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  if (options.trace) {
    traceFile->flush();
    if (!*traceFile) throw InputError("--trace: writing " + options.trace->string() + " failed");
  }
  return summary;
}

}  // namespace app
