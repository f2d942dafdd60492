#pragma once

#include "engine/math/mathf.h"

namespace game {

// Mathf::SmoothDamp for a value that often rests on its target. A step of a value equal to its
// target with no velocity ends on the target with no velocity, so that step is answered without
// the arithmetic; any other step is Mathf::SmoothDamp's.
inline float SmoothDampResting(float current, float target, float& velocity, float smoothTime,
                               float deltaTime) {
  if (deltaTime > 0.0f && current == target && velocity == 0.0f) {
    velocity = 0.0f;
    return target;
  }
  return engine::Mathf::SmoothDamp(current, target, velocity, smoothTime, deltaTime);
}

}  // namespace game
