/*
 * Edits a polyline's points by index: both accessors check the index against the current count, so
 * SetPositionCount must make room before SetPosition can store anything.
 */
#include "engine/rendering/line_renderer.h"

#include <algorithm>

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  positions_.resize(static_cast<std::size_t>(std::max(count, 0)), Vector3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3(0.0f);
  return positions_[static_cast<std::size_t>(index)];
}

}  // namespace engine
