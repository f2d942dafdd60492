#include "engine/navigation/path_funnel.h"

namespace engine {
namespace {

// Twice the signed area of a, b, c in the XZ plane: positive when c lies left of a->b seen
// from above.
float Area2(const Vector3& a, const Vector3& b, const Vector3& c) {
  return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

bool SameXZ(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return dx * dx + dz * dz < 1e-12f;
}

// Whether p lies on segment a-b in the XZ plane (ends included).
bool OnPortal(const Vector3& p, const Vector3& a, const Vector3& b) {
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  const float len2 = dx * dx + dz * dz;
  if (len2 < 1e-12f) return SameXZ(p, a);
  const float along = ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2;
  const float off = Area2(a, b, p);
  return along >= 0.0f && along <= 1.0f && off * off <= 1e-10f * len2;
}

void Push(std::vector<Vector3>& out, const Vector3& p) {
  if (out.empty() || !SameXZ(out.back(), p) || out.back().y != p.y) out.push_back(p);
}

}  // namespace

std::vector<Vector3> StringPull(const std::vector<Portal>& portals) {
  std::vector<Vector3> out;
  if (portals.empty()) return out;
  Vector3 apex = portals[0].left;
  Vector3 left = portals[0].left;
  Vector3 right = portals[0].right;
  std::size_t apexIndex = 0;
  std::size_t leftIndex = 0;
  std::size_t rightIndex = 0;
  Push(out, apex);
  for (std::size_t i = 1; i < portals.size(); ++i) {
    const Vector3& l = portals[i].left;
    const Vector3& r = portals[i].right;
    // A path standing on this portal has passed it: the funnel opens anew from here.
    if (OnPortal(apex, l, r)) {
      left = right = apex;
      leftIndex = rightIndex = i;
      continue;
    }
    // The right side narrows when r lies left of (or on) apex->right.
    if (Area2(apex, right, r) >= 0.0f) {
      if (SameXZ(apex, right) || Area2(apex, left, r) < 0.0f) {
        right = r;
        rightIndex = i;
      } else {
        // r crosses the left side: the left end is a corner.
        apex = left;
        apexIndex = leftIndex;
        Push(out, apex);
        left = right = apex;
        leftIndex = rightIndex = apexIndex;
        i = apexIndex;
        continue;
      }
    }
    // The left side narrows when l lies right of (or on) apex->left.
    if (Area2(apex, left, l) <= 0.0f) {
      if (SameXZ(apex, left) || Area2(apex, right, l) > 0.0f) {
        left = l;
        leftIndex = i;
      } else {
        apex = right;
        apexIndex = rightIndex;
        Push(out, apex);
        left = right = apex;
        leftIndex = rightIndex = apexIndex;
        i = apexIndex;
        continue;
      }
    }
  }
  Push(out, portals.back().left);
  return out;
}

}  // namespace engine
