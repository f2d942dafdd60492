#pragma once

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector.h"

namespace engine {

// Vector3 helpers. Angles are in degrees. Cross is the ordinary component formula
// (a.y*b.z - a.z*b.y, ...); read in the engine's left-handed axes it gives
// Cross(right, up) == forward, Cross(up, forward) == right and Cross(forward, right) == up.
struct Vec3 {
  static constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
  static constexpr Vector3 one{1.0f, 1.0f, 1.0f};
  static constexpr Vector3 up{0.0f, 1.0f, 0.0f};
  static constexpr Vector3 down{0.0f, -1.0f, 0.0f};
  static constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
  static constexpr Vector3 right{1.0f, 0.0f, 0.0f};
  static constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
  static constexpr Vector3 back{0.0f, 0.0f, -1.0f};

  static float Dot(const Vector3& a, const Vector3& b);
  static Vector3 Cross(const Vector3& a, const Vector3& b);
  static float Magnitude(const Vector3& v);
  static float SqrMagnitude(const Vector3& v);
  // Unit vector along v; vectors shorter than 1e-5 give zero.
  static Vector3 Normalized(const Vector3& v);
  static float Distance(const Vector3& a, const Vector3& b);
  // Component-wise product.
  static Vector3 Scale(const Vector3& a, const Vector3& b);

  // t clamped to [0, 1].
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
  // Moves current in a straight line toward target by at most maxDistanceDelta, never past it.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  // Critically damped spring toward target; see Mathf::SmoothDamp. maxSpeed limits the length
  // of the velocity, and the result never passes target.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float deltaTime, float maxSpeed = Mathf::Infinity);

  // Unsigned angle between a and b in [0, 180]; 0 when either is zero.
  static float Angle(const Vector3& from, const Vector3& to);
  // Angle from `from` to `to` seen around `axis`, in [-180, 180]. Positive when
  // Quat::AngleAxis(angle, axis) turns from toward to: around up, positive is clockwise seen
  // from above.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  // Component of v along onNormal (need not be unit length); zero for a zero normal.
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  // v with its component along planeNormal removed; v itself for a zero normal.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  // Mirror of direction in the plane with unit normal `normal`.
  static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
  // v shortened to at most maxLength (a negative maxLength counts as 0).
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
};

// The small helpers are inline: they sit in per-frame loops all over the game.
inline float Vec3::Dot(const Vector3& a, const Vector3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vector3 Vec3::Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Vec3::SqrMagnitude(const Vector3& v) {
  return Dot(v, v);
}

inline float Vec3::Magnitude(const Vector3& v) {
  return std::sqrt(Dot(v, v));
}

inline Vector3 Vec3::Normalized(const Vector3& v) {
  float length = Magnitude(v);
  if (length > 1e-5f) return v / length;
  return zero;
}

inline float Vec3::Distance(const Vector3& a, const Vector3& b) {
  return Magnitude(a - b);
}

}  // namespace engine
