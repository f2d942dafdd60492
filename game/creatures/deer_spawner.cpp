/*
 * Awake creates the deer under the spawner and copies the flags and speed to its DeerController,
 * before Start gives it the spawner's place. Without a template Awake only warns, spawned_ stays
 * empty and Start does nothing.
 */
#include "game/creatures/deer_spawner.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/creatures/deer_controller.h"
#include "game/props/prefab_spawner.h"

namespace game {

void DeerSpawner::Awake() {
  if (!prefab) {
    engine::Debug::LogWarning("DeerSpawner: no template on " + gameObject().Path());
    return;
  }
  engine::GameObject& deer = engine().Instantiate(*prefab, &gameObject());
  spawned_ = engine::Handle<engine::GameObject>(&deer);
  if (auto* c = deer.GetComponentInChildren<DeerController>(true)) {
    c->eat = eat;
    c->hit = hit;
    c->sit = sit;
    c->walk = walk;
    c->jump = jump;
    c->speed = speed;
  }
}

void DeerSpawner::Start() {
  if (spawned_) TakeSpawnersPlace(gameObject(), *spawned_);
}

}  // namespace game
