/*
 * Builds the world box from half sizes: a side of 2 scaled by -3 gives 3.
 */
#include "engine/physics/box_collider.h"

#include <glm/common.hpp>

#include "engine/core/transform.h"

namespace engine {

Shape BoxCollider::BuildWorldShape() const {
  const Transform& t = transform();
  return Shape::Box(t.TransformPoint(center), t.rotation(), size * 0.5f * glm::abs(t.lossyScale()));
}

}  // namespace engine
