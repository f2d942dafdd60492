#pragma once

#include <string_view>

#include "engine/input/input_system.h"
#include "engine/input/kept_input.h"

namespace game {

class VirtualJoystick;

// The cross-platform input layer the gameplay kits read: a virtual axis fed by an on-screen
// joystick while a finger holds it, and otherwise the engine's named axis of the same name (which
// a game pad or an input script writes).
struct CrossPlatformInput {
  // The joystick's value for `name` while one of the enabled joysticks drives that axis and is
  // held; otherwise the engine's axis.
  static float GetAxis(std::string_view name);
  // The same for a reader that keeps the engine's axis of that name between frames.
  static float GetAxis(engine::KeptAxis& engineAxis, const engine::InputSystem& input);
  // Whether an enabled joystick driving `name` is held by a finger this frame.
  static bool IsVirtualAxisHeld(std::string_view name);
};

}  // namespace game
