#pragma once

#include "engine/core/component.h"

namespace game {

// Starts the ByteBrew analytics SDK a short time after the splash scene starts.
class SplashScreen : public engine::Component {
 public:
  static constexpr float kByteBrewDelaySeconds = 2.0f;

  void Start() override;
  // The SDK's plain initialise call.
  void InitializeByteBrew();
};

}  // namespace game
