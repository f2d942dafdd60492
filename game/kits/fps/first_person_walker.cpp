/*
 * Turns the input record into a ground-bound step each frame: scale the deflection, probe the
 * ground at the wanted spot, then let the fall settle the height.
 */
#include "game/kits/fps/first_person_walker.h"

#include <glm/geometric.hpp>
#include <optional>

#include "engine/core/engine.h"
#include "engine/math/quat.h"
#include "game/kits/fps/input_control.h"
#include "game/kits/third_person/ground.h"

namespace game {

void FirstPersonWalker::Update() {
  const InputControl* input = GetComponent<InputControl>();
  if (input == nullptr) return;
  const float dt = engine().time().deltaTime;
  engine::Vector3 move(input->moveX, 0.0f, input->moveY);
  const float amount = glm::length(move);
  engine::Transform& t = transform();
  engine::Vector3 position = t.position();
  // Skips the ground probe at rest; a position changed from outside differs from `lastPosition_`
  // and is settled again.
  if (amount <= 1e-4f && grounded && position == lastPosition_) return;  // standing
  std::optional<float> ground;
  if (amount > 1e-4f) {
    if (amount > 1.0f) move /= amount;
    const float speed = walkSpeed * (input->sprintHold ? sprintFactor : 1.0f);
    const engine::Vector3 next =
        position + engine::Quat::YawRotation(engine::Quat::Yaw(t.rotation())) * move * speed * dt;
    ground = GroundHeight(next, 50.0f);
    if (ground) position = next;
  }
  // With no ground at the wanted spot the step is dropped, and the fall uses the ground under the
  // current position.
  if (!ground) ground = GroundHeight(position, 50.0f);
  grounded = FallOntoGround(position, verticalSpeed_, gravity, dt, ground);
  t.SetPosition(position);
  lastPosition_ = position;
}

}  // namespace game
