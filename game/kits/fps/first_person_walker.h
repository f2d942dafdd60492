#pragma once

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace game {

// Walks the first-person player from its InputControl: `moveY` forward and back and `moveX`
// sideways along the body's heading (which the first-person camera turns), at `walkSpeed` units
// per second for a full deflection (a larger sum, joystick plus game pad, is held to 1) and
// `sprintFactor` times that while sprinting. Like the third-person walk it keeps to walkable
// ground and falls onto it with `gravity`.
class FirstPersonWalker : public engine::Component {
 public:
  float walkSpeed = 3.5f;
  float sprintFactor = 1.6f;
  float gravity = 20.0f;
  bool grounded = false;

  void Update() override;

 private:
  float verticalSpeed_ = 0.0f;
  engine::Vector3 lastPosition_{0.0f};
};

}  // namespace game
