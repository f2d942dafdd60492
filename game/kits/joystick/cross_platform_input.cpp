#include "game/kits/joystick/cross_platform_input.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/kits/joystick/virtual_joystick.h"

namespace game {
namespace {

// The held joystick driving the axis, and which of its two axes it is.
VirtualJoystick* HeldStick(std::string_view name, bool& vertical) {
  for (const engine::Handle<VirtualJoystick>& h : VirtualJoystick::Live()) {
    VirtualJoystick* stick = h.Get();
    if (stick == nullptr) continue;
    if (stick->horizontalAxisName != name && stick->verticalAxisName != name) continue;
    if (!stick->held()) continue;
    vertical = stick->verticalAxisName == name;
    return stick;
  }
  return nullptr;
}

}  // namespace

float CrossPlatformInput::GetAxis(std::string_view name) {
  bool vertical = false;
  if (VirtualJoystick* stick = HeldStick(name, vertical)) {
    return vertical ? stick->value().y : stick->value().x;
  }
  return engine::Input::GetAxis(name);
}

bool CrossPlatformInput::IsVirtualAxisHeld(std::string_view name) {
  bool vertical = false;
  return HeldStick(name, vertical) != nullptr;
}

}  // namespace game
