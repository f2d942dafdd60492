#pragma once

#include "engine/core/engine.h"

namespace game {

// What happened in the launch that a roaming player notices, counted where it happens (the
// `kill`, `pickup`, `ride`, `death` and `respawn` trace records): enemies and deer killed,
// weapons and keys picked up, horses mounted and dismounted, deaths of the player, and things
// brought back by the respawners and spawn points.
struct RoamStats {
  int kills = 0;
  int pickUps = 0;
  int mounts = 0;
  int dismounts = 0;
  int deaths = 0;
  int respawns = 0;

  static RoamStats& Current() { return engine::Engine::Current().State<RoamStats>(); }
};

}  // namespace game
