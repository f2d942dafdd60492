#pragma once

#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

// Scalar helpers. Angles are in degrees. Functions that produce an angle from angle inputs
// (LerpAngle, MoveTowardsAngle, SmoothDampAngle) return headings normalised to [0, 360).
struct Mathf {
  static constexpr float Pi = std::numbers::pi_v<float>;
  static constexpr float Deg2Rad = Pi / 180.0f;
  static constexpr float Rad2Deg = 180.0f / Pi;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  // Smallest positive normal float: stays non-zero on hardware that flushes denormals.
  static constexpr float Epsilon = std::numeric_limits<float>::min();

  static float Clamp(float value, float min, float max);
  static int Clamp(int value, int min, int max);
  static float Clamp01(float value);

  // a + (b - a) * t with t clamped to [0, 1].
  static float Lerp(float a, float b, float t);
  static float LerpUnclamped(float a, float b, float t);
  // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
  static float InverseLerp(float a, float b, float value);

  // Shortest signed difference target - current, in (-180, 180].
  static float DeltaAngle(float current, float target);
  // Interpolates along the shortest arc, t clamped; result in [0, 360).
  static float LerpAngle(float a, float b, float t);

  // Moves current toward target by at most maxDelta, never past it. A negative maxDelta moves
  // away from target.
  static float MoveTowards(float current, float target, float maxDelta);
  // MoveTowards along the shortest arc; result in [0, 360).
  static float MoveTowardsAngle(float current, float target, float maxDelta);

  // Critically damped spring toward target (Game Programming Gems 4, "Critically Damped Ease-In/
  // Ease-Out Smoothing"): reaches target in roughly smoothTime seconds, never overshoots, and
  // moves no faster than maxSpeed (approached from below while far away). `velocity` is the
  // caller's state, carried between calls. A non-positive deltaTime leaves everything unchanged.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float deltaTime, float maxSpeed = Infinity);
  // SmoothDamp along the shortest arc; velocity in degrees per second; result in [0, 360).
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                               float deltaTime, float maxSpeed = Infinity);

  // Wraps t into [0, length). length must be positive.
  static float Repeat(float t, float length);
  // Bounces t between 0 and length.
  static float PingPong(float t, float length);

  // True when a and b differ by less than a relative tolerance of 1e-6 (or a few Epsilon near 0).
  static bool Approximately(float a, float b);
  // -1 for negative values, 1 otherwise (including 0).
  static float Sign(float value);
};

// The small helpers are inline: they sit in per-frame loops all over the game.
inline float Mathf::Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

inline int Mathf::Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

inline float Mathf::Clamp01(float value) {
  return Clamp(value, 0.0f, 1.0f);
}

inline float Mathf::Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

inline float Mathf::LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}

inline float Mathf::InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

inline float Mathf::Repeat(float t, float length) {
  float r = t - std::floor(t / length) * length;
  // Rounding can land exactly on length (tiny negative t) or just below 0.
  if (r >= length || r < 0.0f) r = 0.0f;
  return r + 0.0f;  // -0 becomes +0
}

inline float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

}  // namespace engine
