#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// Scrolls a water surface: the main texture offset of its renderer's material is
// (0, game time x scrollSpeed).
class WaterMovement : public engine::Component {
 public:
  float scrollSpeed = 0.5f;
  engine::Handle<engine::MeshRenderer> rend;

  void Start() override;
  void Update() override;
};

}  // namespace game
