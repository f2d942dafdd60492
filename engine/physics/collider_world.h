#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"

// The collider's world cache check, inline for the physics loops that visit every collider in
// every step: most colliders stand still, so the check is most of what those loops do.
namespace engine {
namespace detail {

inline bool SameBits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
inline bool SameBits(const Vector3& a, const Vector3& b) {
  static_assert(sizeof(Vector3) == 3 * sizeof(float));
  return std::memcmp(&a, &b, sizeof(Vector3)) == 0;  // two loads a side
}
inline bool SameBits(const Quaternion& a, const Quaternion& b) {
  static_assert(sizeof(Quaternion) == 4 * sizeof(float));
  return std::memcmp(&a, &b, sizeof(Quaternion)) == 0;
}

}  // namespace detail

// Bit for bit, field by field: the fields a class does not use are 0 on both sides.
inline bool Collider::SameInputs() const {
  const ShapeInputs& was = world_.inputs;
  if (!detail::SameBits(center, was.center)) return false;
  switch (kind_) {
    case Shape::Kind::Box:
      return detail::SameBits(static_cast<const BoxCollider&>(*this).size, was.size);
    case Shape::Kind::Sphere:
      return detail::SameBits(static_cast<const SphereCollider&>(*this).radius, was.radius);
    case Shape::Kind::Capsule: {
      const auto& c = static_cast<const CapsuleCollider&>(*this);
      return detail::SameBits(c.radius, was.radius) && detail::SameBits(c.height, was.height) &&
             c.direction == was.direction;
    }
  }
  return false;
}

inline const Collider::WorldCache& Collider::CurrentWorld() const {
  if (world_.valid && world_.version == transform().worldVersion() && SameInputs()) [[likely]] {
    return world_;
  }
  return Rebuild();
}

}  // namespace engine
