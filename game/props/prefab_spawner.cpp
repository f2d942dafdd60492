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

}  // namespace game
