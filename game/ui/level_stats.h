#pragma once

#include "engine/core/engine.h"

namespace game {

// How the launch's levels went, counted by the gameplay screens: a level is played when the
// gameplay scene's screens start, completed when a level-complete screen opens, failed by time
// or by health when the time's-up or game-over screen opens.
struct LevelStats {
  int played = 0;
  int completed = 0;
  int failedByTime = 0;
  int failedByHealth = 0;

  static LevelStats& Current() { return engine::Engine::Current().State<LevelStats>(); }
};

}  // namespace game
