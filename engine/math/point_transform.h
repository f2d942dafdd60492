#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// Moving points and directions between a parent space (position, rotation, scale) and its
// local space. Scale applies first, then rotation, then translation:
// world = position + rotation * (scale * local).
Vector3 TransformPoint(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                       const Vector3& localPoint);
// Inverse of TransformPoint. A zero scale component maps that local component to 0.
Vector3 InverseTransformPoint(const Vector3& position, const Quaternion& rotation,
                              const Vector3& scale, const Vector3& worldPoint);
// Rotation only: directions ignore position and scale and keep their length.
Vector3 TransformDirection(const Quaternion& rotation, const Vector3& localDirection);
Vector3 InverseTransformDirection(const Quaternion& rotation, const Vector3& worldDirection);

}  // namespace engine
