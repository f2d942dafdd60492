#include "engine/physics/sphere_collider.h"

#include "engine/core/transform.h"

namespace engine {

SphereCollider::ShapeInputs SphereCollider::Inputs() const {
  return {.center = center, .radius = radius};
}

Shape SphereCollider::BuildWorldShape() const {
  return Shape::Sphere(transform().TransformPoint(center), radius * RadiusScale());
}

}  // namespace engine
