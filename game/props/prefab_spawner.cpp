#include "game/props/prefab_spawner.h"

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

void PrefabSpawner::Awake() {
  if (!prefab) {
    engine::Debug::LogWarning("PrefabSpawner: no template on " + gameObject().Path());
    return;
  }
  spawned = engine::Handle<engine::GameObject>(&engine().Instantiate(*prefab, &gameObject()));
}

void PrefabSpawner::Start() {
  if (spawned) TakeSpawnersPlace(gameObject(), *spawned);
}

void TakeSpawnersPlace(engine::GameObject& spawner, engine::GameObject& spawned) {
  // A spawner object that carries anything besides the spawner and its copy stays, copy and all.
  if (spawner.componentCount() != 1 || spawner.childCount() != 1) return;
  spawned.SetName(spawner.name());
  spawner.engine().Reparent(spawned, spawner.parent(), true);
  spawner.engine().Destroy(spawner);
}

}  // namespace game
