#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class SimpleEnemy;

// Walks the enemy below its object (a guard, a sailor, a hunter: the first SimpleEnemy among
// its children, found again when a respawner replaces it) round `waypoints` over the navigation
// mesh, pausing `waitTime` seconds at each. While the enemy has noticed the player it is left to
// fight; once the player is more than `giveUpRange` away it forgets the player and goes back to
// the waypoint it was heading for. A dead enemy walks nowhere. Far from the player (beyond
// `activeRange`) the enemy stands where it is with its SimpleEnemy switched off: nobody sees it
// walk or could be noticed by it (its notice range is shorter). The route is looked at every
// `checkInterval` seconds.
class PatrolRoute : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> waypoints;  // in walking order; required
  float waitTime = 2.0f;
  float reachDistance = 2.0f;
  float giveUpRange = 35.0f;
  float activeRange = 70.0f;
  float checkInterval = 0.25f;

  void Update() override;
  // The waypoint the enemy is walking to (or waiting at).
  std::size_t nextWaypoint() const { return next_; }
  // The enemy walking the route now, or null.
  SimpleEnemy* walker() const;

 private:
  engine::Handle<SimpleEnemy> walker_;
  std::size_t next_ = 0;
  bool heading_ = false;  // a path to the waypoint is set
  double waitUntil_ = -1.0;
  double nextCheck_ = -1.0;
};

}  // namespace game
