#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

Shape CapsuleCollider::BuildWorldShape() const {
  const Transform& t = transform();
  const int axisIndex = direction >= 0 && direction <= 2 ? direction : 1;
  Vector3 local(0.0f);
  local[axisIndex] = 1.0f;
  const Vector3 scale = t.lossyScale();  // read once for the radius and the height
  const float axisScale = std::fabs(scale[axisIndex]);
  const float r = radius * RadiusScale(scale);
  // A capsule is never shorter than its two caps.
  const float h = std::max(height * axisScale, 2.0f * r);
  return Shape::Capsule(t.TransformPoint(center), t.rotation() * local, r, h);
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
