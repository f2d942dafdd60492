#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/value_event.h"

namespace engine {

class Registry;

// An on/off switch; a click flips it. Changing isOn raises onValueChanged with the new state.
class Toggle : public Selectable {
 public:
  BoolEvent onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

 private:
  friend void RegisterUiComponents(Registry& registry);
  bool isOn_ = true;
};

}  // namespace engine
