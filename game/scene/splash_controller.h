#pragma once

#include "engine/core/component.h"

namespace game {

// Leaves the splash scene for the next scene in build order a fixed time after it starts.
class SplashController : public engine::Component {
 public:
  static constexpr float kSplashSeconds = 8.0f;

  void Start() override;
  // Loads the scene after the active one through the navigator (or directly when the scene has
  // none); warns when the build has none.
  void NextScene();
};

}  // namespace game
