#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/android/notification_stand_in.h"
#include "sdk/startup/sdk_report.h"

namespace app {

// Why and where a launch stopped.
struct LaunchResult {
  enum class Reason { Quit, Scene, Time, Idle, TimeLimit, Level, WallLimit };

  Reason reason = Reason::TimeLimit;
  int index = 1;  // 1-based number of the launch in its run
  // True when one of the launch's --until conditions held (always true without any).
  bool reachedGoal = true;
  std::string description;  // "autopilot idle for 10 s", "scene MainMenu activated", ...
  int64_t frames = 0;
  double seconds = 0.0;  // unscaled simulated time
  std::size_t warnings = 0;
  std::size_t errors = 0;
  std::optional<int> levelsUnlocked;  // "LevelsUnlocked" in the store at the end
  // How the launch's levels went (game::LevelStats).
  int levelsPlayed = 0;
  int levelsCompleted = 0;
  int levelsFailedByTime = 0;
  int levelsFailedByHealth = 0;
  // (level, seconds) for each "levelTimeValue" + level in the store at the end, by level.
  std::vector<std::pair<int, int>> bestTimes;
  // The autopilot's account of each level it ended, in order.
  std::vector<std::string> levels;
  // Where the story player gave up and why (empty when it did not).
  std::string gaveUp;
  // The autopilot's account of each visit to the open world ("2 min 0 s, 3 kills, ...").
  std::vector<std::string> openWorld;
  sdk::SdkReport sdk;
  // What each ad format did, both networks together, as the networks counted it.
  struct AdFormatLedger {
    int loadsAnswered = 0;
    int loadsFilled = 0;
    int impressions = 0;
    double revenue = 0.0;  // US dollars paid
  };
  std::map<std::string, AdFormatLedger> adFormats;  // by format ("appOpen", "rewarded", ...)
  // Events each analytics service received: Firebase, ByteBrew, AppsFlyer.
  std::size_t firebaseEvents = 0, byteBrewEvents = 0, appsFlyerEvents = 0;
  std::size_t lostWrites = 0;  // store writes that failed: their values were not saved
  std::string lostWrite;       // the message of the latest of them
  // The local notifications the phone holds at the end, and the launch's start (UTC).
  std::map<int, platform::ScheduledNotification> notifications;
  double startUnixSeconds = 0.0;
};

}  // namespace app
