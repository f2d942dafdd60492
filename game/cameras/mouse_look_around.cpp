/*
 * Turns the camera from the first touch's movement, then eases it toward a point behind the
 * target, using the forward direction just set.
 */
#include "game/cameras/mouse_look_around.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace game {

void MouseLookAround::Update() {
  const float t = engine().time().deltaTime;
  if (engine::Input::touchCount() >= 1) {
    const engine::Vector2 d = engine::Input::GetTouch(0).deltaPosition;
    rotationY += d.x * t * sensitivity.x;
    rotationX = engine::Mathf::Clamp(rotationX - t * d.y * sensitivity.y, -90.0f, 90.0f);
  }
  transform().SetLocalRotation(engine::Quat::Euler(rotationX, rotationY, 0.0f));
  if (target) {
    const engine::Vector3 goal =
        target->transform().position() - transform().forward() * followDistance;
    // At speed 5 and a 0.02 s frame this covers 0.1 of the remaining way; the clamp keeps long
    // frames from overshooting.
    transform().SetPosition(
        engine::Vec3::Lerp(transform().position(), goal, engine::Mathf::Clamp01(followSpeed * t)));
  }
}

}  // namespace game
