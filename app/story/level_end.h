#pragma once

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// How a story level ended, read from the game at the moment it ended.
struct LevelEnd {
  enum class Outcome { Completed, FailedByTime, FailedByHealth };

  int level = 0;  // 1-based
  Outcome outcome = Outcome::Completed;
  // Completed: the completion time the level-complete screen shows, the value a best time is
  // made from (the countdown less its allowance). Failed: the countdown when it failed.
  int timeLeft = 0;
  // The stars the level earned: those the level-complete screen's animation lights (none for a
  // failure).
  int stars = 0;

  // "level 3 completed, 20 s left at completion (the best-time value), 3 stars earned"
  std::string Describe() const;
};

// The level that has just ended with `outcome`, or none outside a story level.
std::optional<LevelEnd> ReadLevelEnd(engine::Engine& engine, LevelEnd::Outcome outcome);

// Watches the game's level counts frame by frame and reads each level's end as it happens.
class LevelEndWatch {
 public:
  // The level that ended since the last call, if any (at most one a frame can end).
  std::optional<LevelEnd> Poll(engine::Engine& engine);

 private:
  int completed_ = 0;
  int failedByTime_ = 0;
  int failedByHealth_ = 0;
};

}  // namespace app
