#pragma once

#include "engine/math/quat.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// Moving points and directions between a parent space (position, rotation, scale) and its
// local space. Scale applies first, then rotation, then translation:
// world = position + rotation * (scale * local). Inline: every transform read and write uses
// them.
inline Vector3 TransformPoint(const Vector3& position, const Quaternion& rotation,
                              const Vector3& scale, const Vector3& localPoint) {
  return position + rotation * (scale * localPoint);
}
// InverseTransformPoint with the inverse of the rotation already at hand (Quat::Inverse of it):
// for callers that need the inverse for more than one point or rotation.
inline Vector3 InverseTransformPointByInverse(const Vector3& position,
                                              const Quaternion& inverseRotation,
                                              const Vector3& scale, const Vector3& worldPoint) {
  const auto safeDivide = [](float value, float divisor) {
    return divisor == 0.0f ? 0.0f : value / divisor;
  };
  const Vector3 unscaled = inverseRotation * (worldPoint - position);
  return {safeDivide(unscaled.x, scale.x), safeDivide(unscaled.y, scale.y),
          safeDivide(unscaled.z, scale.z)};
}
// Inverse of TransformPoint. A zero scale component maps that local component to 0.
inline Vector3 InverseTransformPoint(const Vector3& position, const Quaternion& rotation,
                                     const Vector3& scale, const Vector3& worldPoint) {
  return InverseTransformPointByInverse(position, Quat::Inverse(rotation), scale, worldPoint);
}
// Rotation only: directions ignore position and scale and keep their length.
inline Vector3 TransformDirection(const Quaternion& rotation, const Vector3& localDirection) {
  return rotation * localDirection;
}
inline Vector3 InverseTransformDirection(const Quaternion& rotation,
                                         const Vector3& worldDirection) {
  return Quat::Inverse(rotation) * worldDirection;
}

}  // namespace engine
