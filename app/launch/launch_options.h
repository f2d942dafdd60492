#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/launch/stop_condition.h"
#include "platform/android/notification_stand_in.h"

namespace app {

// How one launch runs.
struct LaunchOptions {
  static constexpr double kDefaultTimeLimit = 30.0 * 60.0;
  // Wall-clock seconds a launch may take on the machine, whatever its simulated time.
  static constexpr double kDefaultWallLimit = 10.0 * 60.0;

  int index = 1;  // 1-based number of the launch in a run
  uint64_t seed = 1;
  double frameTime = 1.0 / 60.0;  // simulated seconds per frame
  std::string startScene;         // build index or scene name; empty: build index 0
  std::optional<int> level;       // the navigator's currentLevel after the first scene loads
  // The story level (1-based) the story player picks on the level-selection screen, plays, and
  // stops the launch on its result.
  std::optional<int> chosenLevel;
  std::vector<StopCondition> until;
  double timeLimit = kDefaultTimeLimit;  // unscaled seconds; always applies
  double wallLimit = kDefaultWallLimit;  // seconds on the machine's clock; always applies
  bool autopilot = true;
  std::optional<double>
      transformEvery;  // `transform` trace records every S seconds; none: on change
  // The local notifications the phone still holds from the launch before.
  std::map<int, platform::ScheduledNotification> notifications;
};

}  // namespace app
