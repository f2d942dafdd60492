#pragma once

#include "engine/content/object_spec.h"
#include "engine/core/component.h"

namespace game {

// Places one deer of the herd from the deer template under its object, with this deer's own
// behaviour flags.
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
};

}  // namespace game
