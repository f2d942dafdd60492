#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// The local axis a direction value names: another value than 0, 1 or 2 is read as Y.
int AxisIndex(int direction) {
  return direction >= 0 && direction <= 2 ? direction : 1;
}

}  // namespace

Shape CapsuleCollider::BuildWorldShape() const {
  const Transform& t = transform();
  const int axisIndex = AxisIndex(direction);
  const Vector3 scale = t.lossyScale();  // read once for the radius and the height
  const float axisScale = std::fabs(scale[axisIndex]);
  const float r = radius * RadiusScale(scale);
  // A capsule is never shorter than its two caps.
  const float h = std::max(height * axisScale, 2.0f * r);
  return Shape::Capsule(t.TransformPoint(center), WorldAxis(t.rotation(), direction), r, h);
}

Vector3 CapsuleCollider::WorldAxis(const Quaternion& rotation, int direction) {
  Vector3 local(0.0f);
  local[AxisIndex(direction)] = 1.0f;
  return rotation * local;
}

void CapsuleCollider::OnEnable() {
  if (direction < 0 || direction > 2) {
    engine().log().Write(LogLevel::Error, "CapsuleCollider on '" + gameObject().Path() +
                                              "': direction " + std::to_string(direction) +
                                              " is not 0 (X), 1 (Y) or 2 (Z); it is read as 1 (Y)");
  }
  Collider::OnEnable();
}

}  // namespace engine
