#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"

namespace game {

// A touch-steered camera: one-finger drags turn it (pitch kept within -90..90) and it eases
// toward a point `followDistance` behind `target` along its own forward direction.
class MouseLookAround : public engine::Component {
 public:
  engine::Handle<engine::GameObject> target;
  float rotationX = 0.0f;
  float rotationY = 0.0f;
  engine::Vector2 sensitivity{360.0f, 360.0f};
  float followSpeed = 5.0f;
  float followDistance = 3.0f;

  void Update() override;
};

}  // namespace game
