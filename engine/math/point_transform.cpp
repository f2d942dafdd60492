/*
 * Maps points and directions between a parent and a local space. The inverse point mapping undoes
 * the forward steps in reverse order: subtract position, unrotate, divide by scale.
 */
#include "engine/math/point_transform.h"

#include "engine/math/quat.h"

namespace engine {
namespace {

float SafeDivide(float value, float divisor) {
  return divisor == 0.0f ? 0.0f : value / divisor;
}

}  // namespace

Vector3 TransformPoint(const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                       const Vector3& localPoint) {
  // With position (1, 0, 0), no rotation and scale (2, 2, 2), local (3, 0, 0) becomes (7, 0, 0).
  return position + rotation * (scale * localPoint);
}

Vector3 InverseTransformPoint(const Vector3& position, const Quaternion& rotation,
                              const Vector3& scale, const Vector3& worldPoint) {
  // The translation must come off before unrotating, because it was added after the rotation.
  Vector3 unscaled = Quat::Inverse(rotation) * (worldPoint - position);
  return {SafeDivide(unscaled.x, scale.x), SafeDivide(unscaled.y, scale.y),
          SafeDivide(unscaled.z, scale.z)};
}

Vector3 TransformDirection(const Quaternion& rotation, const Vector3& localDirection) {
  return rotation * localDirection;
}

Vector3 InverseTransformDirection(const Quaternion& rotation, const Vector3& worldDirection) {
  return Quat::Inverse(rotation) * worldDirection;
}

}  // namespace engine
