#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/launch/launch_options.h"
#include "app/launch/launch_result.h"
#include "app/launch/launch_totals.h"
#include "app/launch/progress_view.h"
#include "platform/android/notification_stand_in.h"

namespace app {

// What `onslaught play` was asked to do.
struct PlayOptions {
  std::optional<std::filesystem::path> world;    // none: the embedded default world
  std::optional<std::filesystem::path> content;  // none: the embedded content
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> trace;
  std::optional<std::filesystem::path> prefs;  // none: a store kept in memory
  // Run on a new, empty store in a temporary folder, removed afterwards (instead of `prefs`).
  bool fresh = false;
  // Unlock every story level in the store before the first launch, as the game's own unlock
  // does ("LevelsUnlocked" 10).
  bool unlockAll = false;
  LogLines logLines = LogLines::Warnings;  // the progress view's log lines
  LaunchOptions launch;                    // `seed` is the first launch's
  int launches = 1;
  // How long to wait for another process holding the store to let go before refusing it.
  std::chrono::milliseconds storeWait{5000};
};

// What a run did, for the closing summary. Its size does not grow with the number of launches:
// the sums are over every launch, the lists hold the launches LaunchTotals keeps.
struct PlaySummary {
  std::size_t launchCount = 0;
  // The first and the last LaunchTotals::kShown launches (every launch when there are at most
  // twice as many), in launch order; `LaunchResult::index` tells which.
  std::vector<LaunchResult> launches;
  // The store the run used and what it started from: "store ~/.local/share/onslaught/prefs.db:
  // 10 levels unlocked, session 3".
  std::string store;
  int64_t frames = 0;
  double seconds = 0.0;      // simulated, unscaled, all launches
  double wallSeconds = 0.0;  // measured on the machine's clock, outside the simulation
  std::optional<int> levelsUnlocked;
  int levelsPlayed = 0;  // all launches
  int levelsCompleted = 0;
  int levelsFailedByTime = 0;
  int levelsFailedByHealth = 0;
  std::vector<std::pair<int, int>> bestTimes;  // (level, seconds) stored at the end
  std::size_t warnings = 0;
  std::size_t errors = 0;
  std::size_t lostWrites = 0;  // store writes that failed, all launches
  std::string lostWrite;       // the message of the latest
  // Why the trace file could not be written in full (a full disk, a file-size limit); empty
  // when it was, or when there is no trace file.
  std::string traceFailure;
  // The SDK over all launches.
  double adRevenue = 0.0;
  int appOpenAdsShown = 0;
  std::size_t firebaseEvents = 0, byteBrewEvents = 0, appsFlyerEvents = 0;
  sdk::AdTally ads;
  std::map<std::string, LaunchResult::AdFormatLedger> adFormats;  // the networks', by format
  // The first launch that stopped before any of its --until conditions held: (index, why).
  std::optional<std::pair<int, std::string>> firstMissedGoal;
  // For each kept launch, the local notifications that fire while the player is away: until the
  // next launch, and for a week after the last one.
  std::vector<std::vector<platform::NotificationFiring>> awayNotifications;

  // Adds a launch's frames, time, log and level counts and its store's state at the end.
  void AddLaunch(const LaunchResult& result);
  // The launch count, the kept launches and the SDK's sums, once the launches are done.
  void TakeTotals(const LaunchTotals& totals);

  // Every launch ended on one of its --until conditions (or had none).
  bool reachedGoal() const;
  // The readable closing summary, several lines.
  std::string Format() const;
};

// Runs the launches one after another on one preferences store, held for the whole run. Every
// input is read and checked, the outputs are checked against the inputs and the store is opened
// before the trace file is created; bad input throws (engine::ContentError, platform::DataError,
// ScriptError, InputError, engine::PreferencesError) with a message naming the file and place.
// `progress`: where the progress view goes (null: nowhere).
PlaySummary Play(const PlayOptions& options, std::ostream* progress);

// $XDG_DATA_HOME/onslaught/prefs.db, else ~/.local/share/onslaught/prefs.db.
std::filesystem::path DefaultPrefsFile();

}  // namespace app
