#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A capsule around `center`: `height` long in total (caps included) along the object's local
// X (direction 0), Y (1) or Z (2) axis, `radius` thick. The radius scales by the largest
// world scale component, the height by the scale along its axis. Another direction value is
// reported as an error when the collider is enabled, and read as Y.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(Shape::Kind::Capsule) {}
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  void OnEnable() override;

  // The world direction of the capsule's segment before it is made unit length: the object's
  // world rotation applied to the local axis that `direction` names.
  static Vector3 WorldAxis(const Quaternion& rotation, int direction);

 protected:
  Shape BuildWorldShape() const override;
};

}  // namespace engine
