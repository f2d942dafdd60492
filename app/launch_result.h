#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// Why and where a launch stopped.
struct LaunchResult {
  enum class Reason { Quit, Scene, Time, Idle, TimeLimit };

  Reason reason = Reason::TimeLimit;
  // True when one of the launch's --until conditions held (always true without any).
  bool reachedGoal = true;
  std::string description;  // "autopilot idle for 10 s", "scene MainMenu activated", ...
  int64_t frames = 0;
  double seconds = 0.0;  // unscaled simulated time
  std::size_t warnings = 0;
  std::size_t errors = 0;
  std::optional<int> levelsUnlocked;  // "LevelsUnlocked" in the store at the end
  std::size_t lostWrites = 0;         // store writes that failed: their values were not saved
  std::string lostWrite;              // the message of the latest of them
};

}  // namespace app
