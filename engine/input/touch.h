#pragma once

#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during one frame. Positions are screen pixels, origin bottom-left.
struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f};
  Vector2 deltaPosition{0.0f};  // movement since the previous frame; zero unless Moved
  float deltaTime = 0.0f;       // unscaled seconds since the touch's previous change
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

}  // namespace engine
