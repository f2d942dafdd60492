#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/kits/fps/enemy_death_listener.h"

namespace game {

class PlayerController;

// A ShootingTask: the children of the second child are the targets, shown one per
// `targetSpawnDelay` seconds in child order (the first one delayed too with
// `useDelayForFirstTarget`). The HUD's enemy counter shows live over starting targets; the
// death of the last one advances the flow.
class ShootingTaskController : public engine::Component, public EnemyDeathListener {
 public:
  engine::Handle<engine::GameObject> targetsContainer;
  bool useDelayForFirstTarget = false;
  float targetSpawnDelay = 0.0f;
  std::vector<engine::Handle<engine::GameObject>> Targets;
  engine::Handle<PlayerController> _playerController;
  int32_t totalTargets = 0;

  void OnEnable() override;
  engine::Routine SpawnEnemy(int32_t index);
  void SetEnemyCount();
  void RemoveTarget(engine::Handle<engine::GameObject> destroyedTarget) override;
};

}  // namespace game
