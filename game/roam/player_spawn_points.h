#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"

namespace game {

// Where a beaten player comes back in a scene without levels to restart. `RestartAtNearest`
// (the game-over screen's restart) closes the screens and resumes the game with its music, takes
// the death object away and brings the rig back in play if it was taken out, gives every player
// component of the rig its full hit points and a fresh health offer, and puts the body in play
// at the spawn point nearest to where the player was beaten.
class PlayerSpawnPoints : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> points;  // required, at least one

  void RestartAtNearest();
  // The point nearest to `from` (flat distance), or null.
  engine::GameObject* Nearest(engine::Vector3 from) const;
};

}  // namespace game
