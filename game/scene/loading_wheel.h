#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// Spins a wheel object about its own z axis every frame while a scene loads.
class LoadingWheel : public engine::Component {
 public:
  engine::Handle<engine::GameObject> loadingWheel;  // the wheel; this object when unset
  float speed = -2.0f;                              // degrees per frame (negative: clockwise)

  void Update() override;
};

}  // namespace game
