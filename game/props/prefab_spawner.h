#pragma once

#include "engine/content/object_spec.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// Places a copy of an object template under its own object when it is created, so scene files
// can set out repeated trees (buildings, guards, horses) by position, rotation and scale alone.
class PrefabSpawner : public engine::Component {
 public:
  engine::TemplateRef prefab;
  engine::Handle<engine::GameObject> spawned;

  void Awake() override;
};

}  // namespace game
