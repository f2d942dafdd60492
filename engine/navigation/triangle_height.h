#pragma once

#include <cmath>
#include <optional>

#include "engine/math/vector.h"

namespace engine {

// Twice the signed XZ area of the triangle u, v, w.
inline float TriangleArea2XZ(const Vector3& u, const Vector3& v, const Vector3& w) {
  return (v.x - u.x) * (w.z - u.z) - (v.z - u.z) * (w.x - u.x);
}

// The height of triangle abc's plane straight above or below p, when p's XZ position lies in
// the triangle's XZ shadow (edges included, within a small tolerance); nothing otherwise or for
// a triangle without XZ area. `area` is TriangleArea2XZ(a, b, c), for callers that keep it.
inline std::optional<float> TriangleHeightAt(const Vector3& p, const Vector3& a, const Vector3& b,
                                             const Vector3& c, float area) {
  if (std::fabs(area) < 1e-9f) return std::nullopt;
  const float wa = TriangleArea2XZ(p, b, c) / area;
  const float wb = TriangleArea2XZ(p, c, a) / area;
  const float wc = 1.0f - wa - wb;
  constexpr float kEdgeTolerance = -1e-5f;
  if (wa < kEdgeTolerance || wb < kEdgeTolerance || wc < kEdgeTolerance) return std::nullopt;
  return wa * a.y + wb * b.y + wc * c.y;
}

inline std::optional<float> TriangleHeightAt(const Vector3& p, const Vector3& a, const Vector3& b,
                                             const Vector3& c) {
  return TriangleHeightAt(p, a, b, c, TriangleArea2XZ(a, b, c));
}

}  // namespace engine
