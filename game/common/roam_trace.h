#pragma once

#include <string>

#include "engine/math/vector.h"

namespace game {

// The records of a roaming player's story (docs/trace.md), each also counted in RoamStats.

// `kill`: `path` died of a hit from `by` (the attacker's path, or "unknown").
void RecordKill(const std::string& path, const std::string& by);
// `pickup`: `item` ("gun", "key", "baton") taken from the pick-up at `path`.
void RecordPickUp(const std::string& item, const std::string& path);
// `ride`: `step` ("mounted" or "dismounted") on the horse at `horse`.
void RecordRide(const std::string& step, const std::string& horse);
// `death`: the player's body at `path` is beaten (the game-over screen opens).
void RecordDeath(const std::string& path);
// `respawn`: `path` is back at `at`, made from `from` (a template, or "spawn point").
void RecordRespawn(const std::string& path, const std::string& from, engine::Vector3 at);

}  // namespace game
