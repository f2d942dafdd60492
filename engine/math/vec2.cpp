/*
 * Stateless 2D vector arithmetic built on the dot product, from which lengths, distances and
 * angles follow. Operations that divide by a length first deal with the zero case, so zero vectors
 * do not produce NaN.
 */
#include "engine/math/vec2.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

float Vec2::Dot(const Vector2& a, const Vector2& b) {
  return a.x * b.x + a.y * b.y;
}

float Vec2::SqrMagnitude(const Vector2& v) {
  return Dot(v, v);
}

float Vec2::Magnitude(const Vector2& v) {
  return std::sqrt(Dot(v, v));
}

Vector2 Vec2::Normalized(const Vector2& v) {
  float length = Magnitude(v);
  if (length > 1e-5f) return v / length;
  return zero;
}

float Vec2::Distance(const Vector2& a, const Vector2& b) {
  return Magnitude(a - b);
}

Vector2 Vec2::Lerp(const Vector2& a, const Vector2& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vec2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
  return a + (b - a) * t;
}

Vector2 Vec2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  Vector2 toTarget = target - current;
  float distance = Magnitude(toTarget);
  // A negative maxDistanceDelta skips the snap, so the point moves away from target.
  if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) {
    return target;
  }
  // From (0, 0) toward (3, 4) by 2: distance is 5, giving (1.2, 1.6).
  return current + toTarget / distance * maxDistanceDelta;
}

float Vec2::Angle(const Vector2& from, const Vector2& to) {
  // Taking the absolute cross product drops the turn direction, which keeps the atan2 result in
  // [0, 180].
  float sine = std::fabs(from.x * to.y - from.y * to.x);
  float cosine = Dot(from, to);
  if (sine == 0.0f && cosine == 0.0f) return 0.0f;
  return std::atan2(sine, cosine) * Mathf::Rad2Deg;
}

Vector2 Vec2::ClampMagnitude(const Vector2& v, float maxLength) {
  // Without this, squaring a negative limit would make it look positive and the scale factor would
  // flip v.
  maxLength = std::max(maxLength, 0.0f);
  float sqrLength = SqrMagnitude(v);
  if (sqrLength > maxLength * maxLength) return v * (maxLength / std::sqrt(sqrLength));
  return v;
}

}  // namespace engine
