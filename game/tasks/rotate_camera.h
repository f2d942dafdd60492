#pragma once

#include "engine/core/component.h"

namespace game {

// A short camera task: spins its object by `speed` degrees per frame about its own vertical
// axis and advances the flow (showing the HUD) `time` seconds after it was enabled.
class RotateCamera : public engine::Component {
 public:
  float speed = 1.0f;
  float time = 3.0f;

  void OnEnable() override;
  void Update() override;
  void TaskComplete();
};

}  // namespace game
