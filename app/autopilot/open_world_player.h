#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/autopilot/level_player.h"
#include "app/autopilot/scene_reading.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/common/roam_stats.h"
#include "platform/world/world_player.h"

namespace engine {
class Engine;
class InputSystem;
}  // namespace engine

namespace game {
class CharacterDamage;
class Horse;
class PlayerController;
}  // namespace game

namespace app {

// Roams a scene without levels (the open world) as a player would, with the player's own input,
// for `player.openWorldMinutes` of game time: walks to the nearest horse and rides it to the
// minimap place nearest a weapon pick-up, dismounts and walks into the pick-up, hunts a deer of
// the herd, fights the nearest patrol, then walks from minimap place to minimap place, going
// hunting and fighting again every second place; a guard that comes at it once it has the gun
// is fought first. It reads only what the screen shows:
// the rig's active body, the horses, the pick-ups' triggers, the live deer and guards, and the
// minimap's places (its items that mark nothing else).
class OpenWorldPlayer {
 public:
  OpenWorldPlayer(platform::WorldPlayer habits, uint64_t seed);

  // A visit begins (the open-world scene was activated).
  void Reset();
  // One frame of roaming; true when it gave some input.
  bool Step(engine::Engine& engine, const GameSlots& slots);
  // The visit has lasted its time: the story player pauses and leaves.
  bool timeUp(const engine::Engine& engine) const;
  // Notes the visit's end: the summary line reads it from now on.
  void Leave(engine::Engine& engine);
  // "2 min 0 s, 3 kills, 1 pick-up, 1 ride, 0 deaths" per visit ended; empty before any.
  const std::vector<std::string>& visits() const { return visits_; }
  // What it is doing: "riding to Landmarks/RiverCrossing", "hunting Herd/Deer3/DeerTarget", ...
  const std::string& doing() const { return doing_; }

 private:
  enum class Phase { Ride, PickUp, Hunt, Fight, Roam };

  void Gather(engine::Engine& engine);
  game::CharacterDamage* NearestLive(const std::vector<engine::Handle<game::CharacterDamage>>& of,
                                     engine::Vector3 from, float* distance) const;
  bool Engage(engine::Engine& engine, engine::InputSystem& in, engine::GameObject& body,
              game::CharacterDamage& target, float distance);
  bool PressMount(engine::InputSystem& in, double now);
  // Steers `body` along the walkable route to `goal` (the movement axes, as the stick moves it),
  // cutting a corner only where the way past it is open, with a side step when the walk is held
  // at an edge of walkable ground; false once it stands there.
  bool WalkTo(engine::Engine& engine, engine::InputSystem& in, engine::GameObject& body,
              engine::Vector3 goal);
  void SteerToward(engine::InputSystem& in, engine::GameObject& body, engine::Vector3 point);
  engine::GameObject* NearestPlace(engine::Vector3 to) const;
  engine::GameObject* NearestGun(engine::Vector3 to) const;
  void Doing(const char* what, engine::GameObject& o);

  platform::WorldPlayer habits_;
  LevelPlayer moves_;
  Phase phase_ = Phase::Ride;
  bool started_ = false;
  double startedAt_ = 0.0;  // game time since the scene loaded
  game::RoamStats atStart_;
  bool mountHeld_ = false;
  double lastPress_ = -1e9;
  bool rode_ = false;                             // the ride is over once it has dismounted
  engine::Handle<engine::GameObject> ridePlace_;  // where it rides to, once chosen
  std::size_t nextPlace_ = 0;
  // Headway: where the body stood when it was last looked at, and the side step under way.
  engine::Vector3 progressFrom_{0.0f};
  double progressAt_ = -1e9;
  engine::Vector3 detour_{0.0f};
  double detourUntil_ = -1e9;
  std::vector<engine::Vector3> route_;  // the corners ahead
  engine::Vector3 routeGoal_{0.0f};
  double routeAt_ = -1e9;
  int placesReached_ = 0;
  // What the scene holds, gathered again when its structure changes.
  uint64_t gathered_ = 0;
  std::vector<engine::Handle<game::Horse>> horses_;
  std::vector<engine::Handle<engine::GameObject>> guns_;
  std::vector<engine::Handle<game::CharacterDamage>> deer_;
  std::vector<engine::Handle<game::CharacterDamage>> guards_;
  std::vector<engine::Handle<engine::GameObject>> places_;
  engine::Handle<game::CharacterDamage> target_;
  engine::Handle<game::CharacterDamage> attacker_;  // a guard coming at it, as last looked
  double lookedRoundAt_ = -1e9;
  std::string doing_;
  const char* doingWhat_ = nullptr;  // what `doing_` was written for, and for whom
  engine::Handle<engine::GameObject> doingFor_;
  uint64_t doingNaming_ = 0;
  std::vector<std::string> visits_;
};

}  // namespace app
