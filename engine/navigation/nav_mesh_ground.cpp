#include "engine/navigation/nav_mesh_ground.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/triangle_height.h"

namespace engine {

int NavMeshGround::CellOf(float v) {
  // Far-off and not-a-number coordinates land in the outermost cells (or cell 0), never past
  // what an int holds.
  const float cell = std::floor(v / kCellSize);
  if (!(cell > -1e9f)) return std::isnan(cell) ? 0 : -1000000000;
  if (!(cell < 1e9f)) return 1000000000;
  return static_cast<int>(cell);
}

void NavMeshGround::Build(const std::vector<std::array<Vector3, 3>>& triangles) {
  triangles_ = triangles;
  cells_.clear();
  for (std::size_t i = 0; i < triangles_.size(); ++i) {
    const auto& t = triangles_[i];
    const float minX = std::min({t[0].x, t[1].x, t[2].x});
    const float maxX = std::max({t[0].x, t[1].x, t[2].x});
    const float minZ = std::min({t[0].z, t[1].z, t[2].z});
    const float maxZ = std::max({t[0].z, t[1].z, t[2].z});
    // Points on a shared border look in the cells on both sides: pad by the edge tolerance,
    // which lets a point lie outside an edge by up to 1e-5 of the triangle's size.
    const float pad = 1e-3f + 2e-5f * std::max(maxX - minX, maxZ - minZ);
    for (int cx = CellOf(minX - pad); cx <= CellOf(maxX + pad); ++cx) {
      for (int cz = CellOf(minZ - pad); cz <= CellOf(maxZ + pad); ++cz) {
        cells_[Key(cx, cz)].push_back(static_cast<int>(i));
      }
    }
  }
}

const std::vector<int>* NavMeshGround::CandidatesAt(const Vector3& point) const {
  auto it = cells_.find(Key(CellOf(point.x), CellOf(point.z)));
  return it != cells_.end() ? &it->second : nullptr;
}

std::optional<float> NavMeshGround::HeightAt(const Vector3& point, float maxDistance) const {
  const std::vector<int>* candidates = CandidatesAt(point);
  if (candidates == nullptr) return std::nullopt;
  std::optional<float> best;
  float bestDistance = 0.0f;
  for (int i : *candidates) {
    const auto& t = triangles_[static_cast<std::size_t>(i)];
    const std::optional<float> h = TriangleHeightAt(point, t[0], t[1], t[2]);
    if (!h) continue;
    const float d = std::fabs(point.y - *h);
    if (d <= maxDistance && (!best || d < bestDistance)) {
      best = h;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace engine
