#pragma once

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

class Canvas;

// Something a canvas shows. A graphic with raycastTarget on catches pointers over its
// RectTransform's rectangle.
class Graphic : public Component {
 public:
  Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;

  // The nearest canvas at or above this object; null when there is none.
  Canvas* canvas() const;
};

}  // namespace engine
