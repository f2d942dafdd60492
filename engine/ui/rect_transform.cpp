/*
 * Computes a rectangle and its world matrix together, recursing up to the first ancestor whose
 * parent has no RectTransform and placing each child inside its parent's result on the way back.
 * Nothing is cached, so every query repeats the walk and sees the current fields. The pivot is the
 * origin of each rectangle's own space, so rotation and scale act about it.
 */
#include "engine/ui/rect_transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// The product acts on a point from right to left: scale, rotation, then translation.
glm::mat4 Trs(const Vector3& position, const glm::quat& rotation, const Vector3& scale) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
         glm::scale(glm::mat4(1.0f), scale);
}

float Cross(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

}  // namespace

RectTransform::Layout RectTransform::ComputeLayout() const {
  const GameObject* parentObject = gameObject().parent();
  const RectTransform* parent =
      parentObject != nullptr ? parentObject->GetComponent<RectTransform>() : nullptr;
  Layout out;
  if (parent == nullptr) {
    const Canvas* canvas = GetComponent<Canvas>();
    if (canvas != nullptr && canvas->isScreenSpace()) {
      const Vector2 screen = engine().State<UiSystem>().screenSize();
      // With pivot (0.5, 0.5) and an 800 by 600 screen, the rectangle starts at (-400, -300) and
      // the matrix adds (400, 300), which puts its corner at (0, 0).
      out.rect = Rect{-pivot.x * screen.x, -pivot.y * screen.y, screen.x, screen.y};
      out.toWorld = glm::translate(glm::mat4(1.0f), Vector3(pivot * screen, 0.0f));
    } else {
      out.rect = Rect{-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
      const Transform& t = transform();
      out.toWorld = Trs(t.position(), t.rotation(), t.lossyScale());
    }
    return out;
  }
  const Layout p = parent->ComputeLayout();
  // On one axis, a parent from -100 to 100 with anchors 0.25 and 0.75 gives lo -50 and hi 50;
  // sizeDelta 20 makes the size 120.
  const Vector2 lo = p.rect.position() + anchorMin * p.rect.size();
  const Vector2 hi = p.rect.position() + anchorMax * p.rect.size();
  const Vector2 size = (hi - lo) + sizeDelta;
  const Vector2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
  out.rect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  const Transform& t = transform();
  // pivotAt is in the parent's space, so the parent's matrix goes on the left and carries its
  // rotation and scale down.
  out.toWorld = p.toWorld * Trs(Vector3(pivotAt, 0.0f), t.localRotation(), t.localScale());
  return out;
}

Rect RectTransform::rect() const {
  return ComputeLayout().rect;
}

glm::mat4 RectTransform::localToWorldMatrix() const {
  return ComputeLayout().toWorld;
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
  const Rect r = rect();
  corners = {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
             Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
  const Layout l = ComputeLayout();
  const Rect& r = l.rect;
  const std::array<Vector3, 4> local = {
      Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
      Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
  for (std::size_t i = 0; i < 4; ++i) corners[i] = Vector3(l.toWorld * glm::vec4(local[i], 1.0f));
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
  std::array<Vector3, 4> c;
  GetWorldCorners(c);
  // Inside a convex quadrilateral: on the same side of all four edges.
  const Vector2 diagonalA = Vector2(c[2]) - Vector2(c[0]);
  const Vector2 diagonalB = Vector2(c[3]) - Vector2(c[1]);
  // This is twice the signed area. A rectangle collapsed to a point would otherwise yield only
  // zero sides below and accept every point.
  if (Cross(diagonalA, diagonalB) == 0.0f) return false;
  bool anyPositive = false;
  bool anyNegative = false;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vector2 a(c[i]);
    const Vector2 b(c[(i + 1) % 4]);
    const float side = Cross(b - a, point - a);
    anyPositive = anyPositive || side > 0.0f;
    anyNegative = anyNegative || side < 0.0f;
  }
  // A zero side sets neither flag, which keeps edges inside. Either sign alone is accepted, so a
  // rectangle mirrored by a negative scale works too.
  return !(anyPositive && anyNegative);
}

}  // namespace engine
