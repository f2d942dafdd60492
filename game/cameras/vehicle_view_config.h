#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// A target's framing for the third-person camera; VehicleCameraController::ConfigureCamera
// copies it into the camera's settings.
class VehicleViewConfig : public engine::Component {
 public:
  engine::Handle<engine::GameObject> lookAtPoint;
  engine::Handle<engine::GameObject> driverView;
  float viewDistance = 10.0f;
  float viewHeight = 3.5f;
  float viewDamping = 3.0f;
  float viewMinDistance = 3.8f;
  float viewMinHeight = 0.0f;
};

}  // namespace game
