/*
 * Vector3 operations too large or too rarely trivial to sit inline in the header, on whose dot,
 * cross and length helpers they build. Nothing is stored between calls: SmoothDamp keeps its
 * motion in the caller's velocity, which must be passed back on each step. Projection and angle
 * functions handle zero vectors explicitly instead of dividing by zero.
 */
#include "engine/math/vec3.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 Vec3::Scale(const Vector3& a, const Vector3& b) {
  return a * b;
}

Vector3 Vec3::Lerp(const Vector3& a, const Vector3& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vec3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * t;
}

Vector3 Vec3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  Vector3 toTarget = target - current;
  float distance = Magnitude(toTarget);
  if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) {
    return target;
  }
  return current + toTarget / distance * maxDistanceDelta;
}

Vector3 Vec3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                         float smoothTime, float deltaTime, float maxSpeed) {
  // The negated test also catches a NaN deltaTime; velocity stays untouched.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) and stays in (0, 1) for positive x; x = 1 gives 1 / 2.715, about 0.368.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  Vector3 originalTarget = target;
  // Limiting the offset limits the speed, as the spring then chases a nearer point on the same
  // line. An infinite maxSpeed leaves the offset whole.
  Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  Vector3 clampedTarget = current - change;

  Vector3 temp = (velocity + omega * change) * deltaTime;
  // The position step below relies on temp, which had to be computed from the old velocity.
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = clampedTarget + (change + temp) * decay;

  // Never pass the real target: stop on it when the step crossed the plane through it.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    // Leftover speed would otherwise carry the next step beyond the target.
    velocity = zero;
  }
  return output;
}

float Vec3::Angle(const Vector3& from, const Vector3& to) {
  // atan2 of |cross| and dot stays accurate for nearly parallel vectors, unlike acos.
  float sine = Magnitude(Cross(from, to));
  float cosine = Dot(from, to);
  if (sine == 0.0f && cosine == 0.0f) return 0.0f;
  return std::atan2(sine, cosine) * Mathf::Rad2Deg;
}

float Vec3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float angle = Angle(from, to);
  // A zero dot product counts as positive, so exactly opposite vectors give +180.
  return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vec3::Project(const Vector3& v, const Vector3& onNormal) {
  float sqrLength = SqrMagnitude(onNormal);
  if (sqrLength < 1e-15f) return zero;
  // Dividing by the squared length makes the normal's own length cancel out.
  return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vec3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  return v - Project(v, planeNormal);
}

Vector3 Vec3::Reflect(const Vector3& direction, const Vector3& normal) {
  // Direction (1, -1, 0) with normal (0, 1, 0) has dot -1 and becomes (1, 1, 0).
  return direction - 2.0f * Dot(direction, normal) * normal;
}

Vector3 Vec3::ClampMagnitude(const Vector3& v, float maxLength) {
  maxLength = std::max(maxLength, 0.0f);
  float sqrLength = SqrMagnitude(v);
  if (sqrLength > maxLength * maxLength) return v * (maxLength / std::sqrt(sqrLength));
  return v;
}

}  // namespace engine
