#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input_system.h"

namespace app {

// Writes a named axis the autopilot sets every frame. Every reader of an axis sees the written
// value clamped to [-1, 1], so a value reading the same as the axis already does (bit for bit,
// the sign of zero included) is not written again: the write would change nothing anyone sees.
// The axis is found by name once it exists in the input system; until then every value is
// written by name, which adds it. Keep one per input system (the autopilot plays one engine);
// another input system is looked in afresh.
class KeptAxisWriter {
 public:
  explicit KeptAxisWriter(std::string_view name) : name_(name) {}
  void Write(engine::InputSystem& in, float value) {
    if (owner_ == &in && slot_ &&
        std::bit_cast<uint32_t>(in.GetAxis(*slot_)) ==
            std::bit_cast<uint32_t>(std::clamp(value, -1.0f, 1.0f))) {
      return;
    }
    WriteByName(in, value);
  }

 private:
  void WriteByName(engine::InputSystem& in, float value);

  std::string name_;
  const engine::InputSystem* owner_ = nullptr;
  std::optional<engine::AxisSlot> slot_;
};

}  // namespace app
