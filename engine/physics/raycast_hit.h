#pragma once

#include "engine/core/handle.h"
#include "engine/math/vector.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a line test met: where, the surface normal there, how far along the line, and which
// collider. The collider is held weakly, so a hit kept across frames never dangles.
struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
  Handle<Collider> collider;

  // The hit collider's object transform; null once that collider is gone.
  Transform* transform() const;
  // The hit collider's attached rigid body, if any.
  Rigidbody* rigidbody() const;
};

}  // namespace engine
