/*
 * Scalar motion and angle helpers built on Repeat, DeltaAngle and Clamp. The angle versions first
 * unwrap the target to lie within half a turn of the current value, run the plain version, then
 * wrap the result.
 */
#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Mathf::PingPong(float t, float length) {
  float r = Repeat(t, length * 2.0f);
  // With length 3, t = 4 gives r = 4 and a result of 2, already on the way back.
  return length - std::fabs(r - length);
}

float Mathf::LerpAngle(float a, float b, float t) {
  // From 350 to 20 at t = 0.5, the difference is 30, so 365 wraps to 5.
  return Repeat(a + DeltaAngle(a, b) * Clamp01(t), 360.0f);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (std::fabs(delta) <= maxDelta) return Repeat(target, 360.0f);
  return Repeat(MoveTowards(current, current + delta, maxDelta), 360.0f);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
  // Written as a negation so that a NaN deltaTime also returns here.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Polynomial approximation of exp(-x).
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  float change = Clamp(current - target, -maxChange, maxChange);
  // The spring aims at this nearer point when the distance was clamped, which limits the speed.
  target = current - change;

  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  // Never pass the real target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    // Reached also when current already equals the target and the output is not above it. Zeroing
    // the velocity stops leftover speed from carrying into the next call.
    output = originalTarget;
    velocity = 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float deltaTime, float maxSpeed) {
  float unwrappedTarget = current + DeltaAngle(current, target);
  return Repeat(SmoothDamp(current, unwrappedTarget, velocity, smoothTime, deltaTime, maxSpeed),
                360.0f);
}

bool Mathf::Approximately(float a, float b) {
  // The absolute floor matters at zero, where the relative tolerance vanishes and the strict
  // comparison would reject equal values.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Sign(float value) {
  return value >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace engine
