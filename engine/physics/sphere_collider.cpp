/*
 * Builds a sphere collider's world-space solid.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/core/transform.h"

namespace engine {

Shape SphereCollider::BuildWorldShape() const {
  // A single factor keeps it round under uneven scale.
  return Shape::Sphere(transform().TransformPoint(center), radius * RadiusScale());
}

}  // namespace engine
