#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input_system.h"

namespace engine {

// A named axis a reader asks for every frame: found in the input system's table once the driver
// has set it, then read by slot. While the name is not set it reads 0 and is looked for again
// only after the table gained a name. Keep one per input system (one per engine).
class KeptAxis {
 public:
  explicit KeptAxis(std::string_view name) : name_(name) {}
  const std::string& name() const { return name_; }
  float Read(const InputSystem& input) {
    if (!slot_ && input.axisNameCount() != namesSeen_) {
      namesSeen_ = input.axisNameCount();
      slot_ = input.FindAxis(name_);
    }
    return slot_ ? input.GetAxis(*slot_) : 0.0f;
  }

 private:
  std::string name_;
  std::optional<AxisSlot> slot_;
  std::size_t namesSeen_ = 0;  // an empty table holds no name
};

// The same for a named button: while the name is not set it is neither held, down nor up.
class KeptButton {
 public:
  explicit KeptButton(std::string_view name) : name_(name) {}
  const std::string& name() const { return name_; }
  bool held(const InputSystem& input) { return Find(input) && input.GetButton(*slot_); }
  bool down(const InputSystem& input) { return Find(input) && input.GetButtonDown(*slot_); }
  bool up(const InputSystem& input) { return Find(input) && input.GetButtonUp(*slot_); }

 private:
  bool Find(const InputSystem& input) {
    if (!slot_ && input.buttonNameCount() != namesSeen_) {
      namesSeen_ = input.buttonNameCount();
      slot_ = input.FindButton(name_);
    }
    return slot_.has_value();
  }

  std::string name_;
  std::optional<ButtonSlot> slot_;
  std::size_t namesSeen_ = 0;
};

}  // namespace engine
