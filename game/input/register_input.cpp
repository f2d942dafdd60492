/*
 * Registers InputControl with the fields that scene data may set and the operations that can be
 * called by name, among them the "OnPointerUp" given to pointer-up listeners.
 */
#include "game/input/register_input.h"

#include "engine/meta/registry.h"
#include "game/input/input_control.h"

namespace game {

void RegisterInputComponents(engine::Registry& registry) {
  registry.Register<InputControl>("InputControl")
      .Field("fireHold", &InputControl::fireHold)
      .Field("zoomHold", &InputControl::zoomHold)
      .Field("deadzone", &InputControl::deadzone)
      .Op("SetFireMode", &InputControl::SetFireMode)
      .Op("InitEventsSystem", &InputControl::InitEventsSystem)
      .Op("OnPointerUp", &InputControl::OnPointerUp);
}

}  // namespace game
