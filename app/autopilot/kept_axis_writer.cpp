/*
 * Writes an axis by name, then keeps its slot for Write() to compare.
 */
#include "app/autopilot/kept_axis_writer.h"

namespace app {

void KeptAxisWriter::WriteByName(engine::InputSystem& in, float value) {
  if (owner_ != &in) {
    owner_ = &in;
    slot_.reset();
  }
  in.SetAxis(name_, value);
  if (!slot_) slot_ = in.FindAxis(name_);
}

}  // namespace app
