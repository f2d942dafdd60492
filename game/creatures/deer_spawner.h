#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/meta/object_desc.h"

namespace game {

// Places one deer of the herd from the deer template, with this deer's own behaviour flags; the
// deer takes the spawner's name and place as PrefabSpawner's copies do.
class DeerSpawner : public engine::Component {
 public:
  engine::TemplateRef prefab;
  bool eat = false;
  bool hit = false;
  bool sit = false;
  bool walk = false;
  bool jump = false;
  float speed = 1.0f;

  void Awake() override;
  void Start() override;

 private:
  engine::Handle<engine::GameObject> spawned_;
};

}  // namespace game
