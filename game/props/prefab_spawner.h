#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/meta/object_desc.h"

namespace game {

// Places a copy of an object template where its own object stands, so scene files can set out
// repeated trees (buildings, guards, horses) by name, position, rotation and scale alone. The
// copy is made when the spawner is created; before the first frame it takes the spawner's name
// and place among its parent's children (keeping its pose and scale), and the spawner object
// goes — unless that object carries other components or children, which keep the copy under it.
// Shallow trees keep every transform lookup of the copy cheap.
class PrefabSpawner : public engine::Component {
 public:
  engine::TemplateRef prefab;
  engine::Handle<engine::GameObject> spawned;

  void Awake() override;
  void Start() override;
};

// The spawner's part shared by the spawners: `spawned`, made under `spawner`, takes its place.
void TakeSpawnersPlace(engine::GameObject& spawner, engine::GameObject& spawned);

}  // namespace game
