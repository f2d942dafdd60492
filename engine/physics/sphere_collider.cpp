#include "engine/physics/sphere_collider.h"

#include "engine/core/transform.h"

namespace engine {

Shape SphereCollider::WorldShape() const {
  return Shape::Sphere(transform().TransformPoint(center), radius * RadiusScale());
}

}  // namespace engine
