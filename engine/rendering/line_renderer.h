#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

// A polyline through world points. Headless: the points are kept for reading back.
class LineRenderer : public Component {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin, or drops the last points; a negative count empties it.
  void SetPositionCount(int count);
  // An index outside 0..positionCount-1 changes nothing.
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  const std::vector<Vector3>& positions() const { return positions_; }

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
