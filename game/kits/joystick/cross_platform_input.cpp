/*
 * Answers axis reads from an on-screen stick first and from the engine second. The entry points
 * share HeldStickAxis, whose empty result means that no held stick drives the axis. A held stick
 * resting at zero is different: its zero is returned and the engine's axis is not asked.
 */
#include "game/kits/joystick/cross_platform_input.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/kits/joystick/virtual_joystick.h"

namespace game {
namespace {

// The value of the held joystick driving the axis: its vertical or horizontal part. Each
// stick is polled once.
std::optional<float> HeldStickAxis(const engine::InputSystem& input, std::string_view name) {
  // Besides skipping the walk when nothing touches the screen, this lets sticks drop fingers they
  // still keep.
  if (VirtualJoystick::NoneHeld(input)) return std::nullopt;
  for (const engine::Handle<VirtualJoystick>& h : VirtualJoystick::Live()) {
    VirtualJoystick* stick = h.Get();
    if (stick == nullptr) continue;
    if (stick->horizontalAxisName != name && stick->verticalAxisName != name) continue;
    const std::optional<engine::Vector2> value = stick->Read();
    // An unheld stick does not end the search, so another stick on the same axis can still answer.
    if (!value) continue;
    // A stick with the same name on both axes gives its vertical part.
    return stick->verticalAxisName == name ? value->y : value->x;
  }
  return std::nullopt;
}

}  // namespace

float CrossPlatformInput::GetAxis(std::string_view name) {
  const engine::InputSystem& input = engine::Input::system();
  if (const std::optional<float> value = HeldStickAxis(input, name)) return *value;
  return input.GetAxis(name);
}

float CrossPlatformInput::GetAxis(engine::KeptAxis& engineAxis, const engine::InputSystem& input) {
  if (const std::optional<float> value = HeldStickAxis(input, engineAxis.name())) return *value;
  return engineAxis.Read(input);
}

bool CrossPlatformInput::IsVirtualAxisHeld(std::string_view name) {
  return HeldStickAxis(engine::Input::system(), name).has_value();
}

}  // namespace game
