#pragma once

#include "engine/input/input_system.h"
#include "engine/input/kept_input.h"
#include "engine/math/vector.h"

namespace game {

// The movement axes "Horizontal" and "Vertical" as CrossPlatformInput reads them, for a body
// that reads both every frame: the engine's axes are kept by slot, and while no finger can hold
// a joystick both are read from the engine without asking the joysticks for each.
class MovementAxes {
 public:
  // x: "Horizontal", y: "Vertical".
  engine::Vector2 Read(const engine::InputSystem& input);

 private:
  engine::KeptAxis horizontal_{"Horizontal"};
  engine::KeptAxis vertical_{"Vertical"};
};

}  // namespace game
