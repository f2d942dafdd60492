/*
 * Moves the horse in a fixed order: read the axes, turn, try the step, settle on the ground, then
 * write position and heading. Without a mounted rider the axes are not read, but falling still
 * runs until the horse is grounded. A rider still climbing up or down does not count as mounted,
 * so steering waits.
 */
#include "game/kits/horse/horse.h"

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/math/quat.h"
#include "game/kits/horse/rider.h"
#include "game/kits/third_person/ground.h"

namespace game {

engine::GameObject& Horse::seat() const {
  engine::Transform* s = transform().Find("Seat");
  return s ? s->gameObject() : gameObject();
}

void Horse::Update() {
  const float dt = engine().time().deltaTime;
  float forward = 0.0f;
  engine::Transform& t = transform();
  engine::Vector3 position = t.position();
  Rider* r = rider.Get();
  const bool ridden = r != nullptr && r->isMounted();
  // The position test wakes a standing horse that other code has moved, so it settles again.
  if (!ridden && grounded_ && position == lastPosition_) return;  // standing: nothing to do
  float yaw = heading_.Yaw(t.rotation());
  std::optional<float> ground;
  if (ridden) {
    const engine::Vector2 axes = axes_.Read(engine().State<engine::InputSystem>());
    forward = axes.y;
    yaw += axes.x * turnSpeed * dt;
    const engine::Vector3 next =
        position + engine::Quat::YawRotation(yaw) * engine::Vector3(0, 0, forward * speed * dt);
    ground = GroundHeight(next, 50.0f);
    // With no ground found under the step, the horse turns but stays where it is, and the height
    // is looked up at the old spot below.
    if (ground) position = next;
  }
  if (!ground) ground = GroundHeight(position, 50.0f);
  grounded_ = FallOntoGround(position, verticalSpeed_, gravity, dt, ground);
  t.SetPosition(position);
  yawSetter_.Set(t, yaw);
  lastPosition_ = position;
  if (auto* animator = animator_.Get(*this); animator && animator->enabled()) {
    animator->SetFloat("Speed", forward, 0.1f, dt);
  }
}

}  // namespace game
