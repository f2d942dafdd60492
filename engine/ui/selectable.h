#pragma once

#include "engine/core/component.h"

namespace engine {

// Base of the UI controls that take input (buttons, toggles, sliders).
class Selectable : public Component {
 public:
  bool interactable = true;

  void SetInteractable(bool value) { interactable = value; }
  // interactable, and every canvas group at or above this object allows interaction.
  bool IsInteractable() const;
  // Makes this object the current event system's selection (when there is an event system).
  void Select();
};

}  // namespace engine
