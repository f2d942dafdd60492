#pragma once

#include "engine/math/vector.h"

namespace engine {

// Vector2 helpers (screen and stick input, ground-plane math). Angles are in degrees.
struct Vec2 {
  static constexpr Vector2 zero{0.0f, 0.0f};
  static constexpr Vector2 one{1.0f, 1.0f};
  static constexpr Vector2 up{0.0f, 1.0f};
  static constexpr Vector2 down{0.0f, -1.0f};
  static constexpr Vector2 left{-1.0f, 0.0f};
  static constexpr Vector2 right{1.0f, 0.0f};

  static float Dot(const Vector2& a, const Vector2& b);
  static float Magnitude(const Vector2& v);
  static float SqrMagnitude(const Vector2& v);
  // Unit vector along v; vectors shorter than 1e-5 give zero.
  static Vector2 Normalized(const Vector2& v);
  static float Distance(const Vector2& a, const Vector2& b);
  // t clamped to [0, 1].
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
  static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
  // Moves current in a straight line toward target by at most maxDistanceDelta, never past it.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  // Unsigned angle between a and b in [0, 180]; 0 when either is zero.
  static float Angle(const Vector2& from, const Vector2& to);
  // v shortened to at most maxLength (a negative maxLength counts as 0).
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
};

}  // namespace engine
