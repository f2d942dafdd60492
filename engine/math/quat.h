#pragma once

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vec3.h"
#include "engine/math/vector.h"

namespace engine {

// Quaternion helpers with the engine's conventions: angles in degrees; left-handed axes
// (+X right, +Y up, +Z forward) in which a positive angle about an axis turns clockwise when
// looking along that axis. So Euler(0, 90, 0) turns forward to right (yaw clockwise seen from
// above), Euler(90, 0, 0) turns forward to down (positive pitch looks down) and Euler(0, 0, 90)
// turns right to up. Euler rotations apply Z first, then X, then Y: Euler(x, y, z) ==
// AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
struct Quat {
  static constexpr Quaternion identity{1.0f, 0.0f, 0.0f, 0.0f};

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& degrees);
  // Euler angles (degrees, each in [0, 360)) with Euler(EulerAngles(q)) rotating like q. At
  // pitch +-90 (gimbal lock) the roll is folded into the yaw and z is 0.
  static Vector3 EulerAngles(const Quaternion& q);
  // EulerAngles(q).y and Euler(0, degrees, 0), bit for bit, without the work on the other two
  // axes: for bodies that turn only about the vertical axis.
  static float Yaw(const Quaternion& q);
  static Quaternion YawRotation(float degrees);
  // Rotation by `degrees` around `axis` (need not be unit length); identity for a zero axis.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);

  // Rotation whose +Z maps to forward and +Y to up projected perpendicular to forward. Identity
  // for a zero forward; when up is parallel to forward, the shortest turn from +Z to forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
  // Shortest rotation turning direction from onto direction to; identity if either is zero.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  // Spherical interpolation along the shorter arc with t clamped to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear interpolation along the shorter arc with t clamped to [0, 1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  // Turns from toward to by at most maxDegrees, never past it.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

  static Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
  static Quaternion Normalize(const Quaternion& q);
  static float Dot(const Quaternion& a, const Quaternion& b);
  // Angle in degrees, [0, 180], of the rotation taking a to b (q and -q are the same rotation).
  static float Angle(const Quaternion& a, const Quaternion& b);
};

// The small helpers are inline: they sit in per-frame loops all over the game.
inline Quaternion Quat::YawRotation(float degrees) {
  // Euler(0, degrees, 0) multiplies this half-angle turn by two identity turns, which leaves it
  // as it is except that a -0 sine comes out as +0.
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  return Quaternion(std::cos(half), 0.0f, std::sin(half) + 0.0f, 0.0f);
}

inline float Quat::Dot(const Quaternion& a, const Quaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

inline Quaternion Quat::Normalize(const Quaternion& q) {
  float length = std::sqrt(Dot(q, q));
  if (length < 1e-12f) return identity;
  return q * (1.0f / length);
}

}  // namespace engine
