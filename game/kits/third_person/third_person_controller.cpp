#include "game/kits/third_person/third_person_controller.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/rendering/camera.h"
#include "game/common/camera_heading.h"
#include "game/kits/third_person/ground.h"

namespace game {

void ThirdPersonController::Update() {
  const float dt = engine().time().deltaTime;
  const engine::Vector2 axes = axes_.Read(engine().State<engine::InputSystem>());
  const float h = axes.x;
  const float v = axes.y;
  engine::Vector3 move(h, 0.0f, v);
  // A centred stick moves nowhere whichever way the camera looks.
  if (h != 0.0f || v != 0.0f) {
    if (engine::Camera* cam = engine::Camera::main()) {
      const float cameraYaw = CameraHeadingMemo(engine()).Yaw(cam->transform().rotation());
      move = engine::Quat::YawRotation(cameraYaw) * move;
    }
  }
  const float amount = std::min(glm::length(move), 1.0f);
  engine::Transform& t = transform();
  engine::Vector3 position = t.position();
  // The heading is read only when the body turns or settles (nothing moves it before then).
  float yaw = 0.0f;
  m_TurnAmount = 0.0f;
  std::optional<float> ground;
  if (amount > 1e-4f) {
    yaw = heading_.Yaw(t.rotation());
    const float wanted = std::atan2(move.x, move.z) * engine::Mathf::Rad2Deg;
    const float delta = engine::Mathf::DeltaAngle(yaw, wanted);
    m_TurnAmount = engine::Mathf::Clamp(delta / 180.0f, -1.0f, 1.0f);
    yaw = engine::Mathf::MoveTowardsAngle(yaw, wanted, turnSpeed * dt);
    const engine::Vector3 next = position + glm::normalize(move) * amount * moveSpeed * dt;
    ground = GroundHeight(next, 50.0f);
    if (ground) {
      position = next;
    } else {
      ground = GroundHeight(position, 50.0f);
    }
  }
  m_ForwardAmount = amount;
  // Standing still on the ground where it stood last frame, the body has nothing to settle.
  const bool resting = amount <= 1e-4f && m_IsGrounded && position == lastPosition_;
  if (!resting) {
    if (amount <= 1e-4f) {
      ground = GroundHeight(position, 50.0f);
      yaw = heading_.Yaw(t.rotation());
    }
    m_IsGrounded = FallOntoGround(position, verticalSpeed_, gravity, dt, ground);
    t.SetPosition(position);
    yawSetter_.Set(t, yaw);
  }
  lastPosition_ = position;
  if (auto* animator = animator_.Get(*this); animator && animator->enabled()) {
    animator->SetFloat("Forward", m_ForwardAmount, 0.1f, dt);
    animator->SetFloat("Turn", m_TurnAmount, 0.1f, dt);
    // "OnGround" is set again only when some parameter changed since this body set it, it
    // changed, or the animator is another: otherwise the parameter still holds the value.
    // A missing parameter warns on every frame, as before.
    groundSet_.Set(*animator, "OnGround", m_IsGrounded);
  }
}

void ThirdPersonController::OnDisable() {
  m_ForwardAmount = 0.0f;
  m_TurnAmount = 0.0f;
  verticalSpeed_ = 0.0f;
}

}  // namespace game
