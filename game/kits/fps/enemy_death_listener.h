#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// Told by the combat kit's enemy damage component when one of the enemies below it dies. A
// component implementing it (the shooting task) is found as the nearest one among the dying
// enemy's ancestors.
class EnemyDeathListener {
 public:
  virtual ~EnemyDeathListener() = default;
  // `destroyedTarget` is the enemy's registered object: its own object, or its parent when the
  // enemy is set to report its parent.
  virtual void RemoveTarget(engine::Handle<engine::GameObject> destroyedTarget) = 0;
};

}  // namespace game
