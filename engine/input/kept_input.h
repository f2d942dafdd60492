#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/kept.h"
#include "engine/input/input_system.h"

namespace engine {

// A named axis a reader asks for every frame: found in the input system's table once the driver
// has set it, then read by slot. While the name is not set it reads 0; it is looked for again
// only after the table gained a name (names are only ever added, so a slot found stays). Keep one
// per input system (one per engine).
class KeptAxis {
 public:
  explicit KeptAxis(std::string_view name) : name_(name) {}
  const std::string& name() const { return name_; }
  float Read(const InputSystem& input) {
    const std::optional<AxisSlot>& slot =
        slot_.At(input.axisNameCount(), [&] { return input.FindAxis(name_); });
    return slot ? input.GetAxis(*slot) : 0.0f;
  }

 private:
  std::string name_;
  // Keyed on the count of names: an empty table (a count of 0) holds no name.
  Kept<std::optional<AxisSlot>, Changes::Own> slot_;
};

// The same for a named button: while the name is not set it is neither held, down nor up.
class KeptButton {
 public:
  explicit KeptButton(std::string_view name) : name_(name) {}
  const std::string& name() const { return name_; }
  bool held(const InputSystem& input) {
    const auto& slot = Find(input);
    return slot && input.GetButton(*slot);
  }
  bool down(const InputSystem& input) {
    const auto& slot = Find(input);
    return slot && input.GetButtonDown(*slot);
  }
  bool up(const InputSystem& input) {
    const auto& slot = Find(input);
    return slot && input.GetButtonUp(*slot);
  }

 private:
  const std::optional<ButtonSlot>& Find(const InputSystem& input) {
    return slot_.At(input.buttonNameCount(), [&] { return input.FindButton(name_); });
  }

  std::string name_;
  Kept<std::optional<ButtonSlot>, Changes::Own> slot_;
};

}  // namespace engine
