#pragma once

#include <array>
#include <glm/mat4x4.hpp>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/ui/rect.h"

namespace engine {

// The layout rectangle of a UI object, sitting beside its Transform. The rectangle is placed
// inside the parent's rectangle: the anchors are fractions of the parent's rectangle,
// sizeDelta is the size beyond the anchors' span, anchoredPosition moves the pivot away from
// the anchors' reference point. The object's Transform contributes its local rotation and
// scale; its local position is not used (the layout places the object).
//
// A RectTransform whose parent has none is the top of a UI tree: under a screen-space Canvas it
// covers the screen, with world units of screen pixels (origin bottom-left); otherwise (a
// world-space canvas, or a loose rectangle) it has its sizeDelta and sits at its Transform.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};

  // The rectangle in this object's own space, relative to its pivot.
  Rect rect() const;
  // Corners in this object's own space, then in world space, in the order bottom-left,
  // top-left, top-right, bottom-right.
  void GetLocalCorners(std::array<Vector3, 4>& corners) const;
  void GetWorldCorners(std::array<Vector3, 4>& corners) const;
  glm::mat4 localToWorldMatrix() const;
  // Whether a point in world space lies inside the world corners (edges included; a rectangle
  // without area contains nothing). Only x and y count.
  bool ContainsWorldPoint(Vector2 point) const;

 private:
  struct Layout {
    Rect rect;
    glm::mat4 toWorld{1.0f};
  };
  Layout ComputeLayout() const;
};

}  // namespace engine
