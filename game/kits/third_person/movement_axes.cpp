/*
 * Reads both movement axes in one call, straight from the kept engine axes while no joystick is
 * held, otherwise through CrossPlatformInput for each axis.
 */
#include "game/kits/third_person/movement_axes.h"

#include "game/kits/joystick/cross_platform_input.h"
#include "game/kits/joystick/virtual_joystick.h"

namespace game {

engine::Vector2 MovementAxes::Read(const engine::InputSystem& input) {
  if (VirtualJoystick::NoneHeld(input)) {
    return engine::Vector2(horizontal_.Read(input), vertical_.Read(input));
  }
  const float h = CrossPlatformInput::GetAxis(horizontal_, input);
  return engine::Vector2(h, CrossPlatformInput::GetAxis(vertical_, input));
}

}  // namespace game
