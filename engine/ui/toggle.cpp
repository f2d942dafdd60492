/*
 * Stores the new state before notifying, so listeners already read it.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
  if (value == isOn_) return;
  isOn_ = value;
  onValueChanged.Invoke(value);
}

}  // namespace engine
