#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/meta/object_desc.h"
#include "game/kits/fps/enemy_death_listener.h"

namespace game {

// Keeps a group of enemies or deer full: told of a death below its object (the combat kit's
// death report), it brings a fresh copy of `prefab` back `respawnDelay` seconds later, at one of
// `spawnPoints` that is out of the player's sight — at least `hiddenDistance` from the player's
// body and either behind the camera's view (more than `viewAngle` degrees off its forward) or
// at least `farDistance` away. The points are tried in turn from the one after the last used;
// when none is hidden it tries again a second later. The dead body goes when its copy comes.
// The copy takes the dead one's place under the reported object (a patrol slot), or under this
// object when the enemy reported itself.
class Respawner : public engine::Component, public EnemyDeathListener {
 public:
  engine::TemplateRef prefab;                                   // required
  std::vector<engine::Handle<engine::GameObject>> spawnPoints;  // required, at least one
  float respawnDelay = 30.0f;
  float hiddenDistance = 25.0f;
  float farDistance = 80.0f;
  float viewAngle = 60.0f;

  void RemoveTarget(engine::Handle<engine::GameObject> destroyedTarget) override;
  void Update() override;
  // How many deaths wait for their copy.
  std::size_t pending() const { return due_.size(); }
  // Whether `point` is out of the player's sight by the rule above.
  bool Hidden(engine::Vector3 point) const;

 private:
  struct Due {
    engine::Handle<engine::GameObject> target;
    double at = 0.0;
  };
  bool Respawn(const Due& due);

  std::vector<Due> due_;
  std::size_t nextPoint_ = 0;
};

}  // namespace game
