#pragma once

#include <cstdint>

#include "engine/animation/known_bool.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "game/common/heading_memo.h"
#include "game/common/sibling_component.h"
#include "game/common/yaw_setter.h"
#include "game/kits/third_person/movement_axes.h"

namespace engine {
class Animator;
}

namespace game {

// Walks and turns a character on foot from the movement axes "Horizontal" and "Vertical"
// (CrossPlatformInput), relative to the main camera's heading when there is one. The body
// turns toward its direction of travel at `turnSpeed` degrees per second, keeps to walkable
// ground (a step that would leave the navigation mesh is not taken), falls onto the ground
// with `gravity`, and feeds its animation controller, when it has one, the parameters
// "Forward" (0..1 share of `moveSpeed`), "Turn" (the turn still to make, -1..1) and
// "OnGround".
class ThirdPersonController : public engine::Component {
 public:
  float moveSpeed = 4.0f;    // units per second at full deflection
  float turnSpeed = 540.0f;  // degrees per second
  float gravity = 20.0f;     // units per second squared

  bool m_IsGrounded = false;
  float m_ForwardAmount = 0.0f;
  float m_TurnAmount = 0.0f;

  void Update() override;
  void OnDisable() override;

 private:
  float verticalSpeed_ = 0.0f;
  engine::Vector3 lastPosition_{0.0f};
  MovementAxes axes_;
  SiblingComponent<engine::Animator> animator_;
  HeadingMemo heading_;
  YawSetter yawSetter_;
  // "OnGround" as this body last set it.
  engine::KnownBool groundSet_;
};

}  // namespace game
