#include "engine/navigation/nav_mesh_ground.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/triangle_height.h"

namespace engine {

int NavMeshGround::CellOf(float v) {
  return static_cast<int>(std::floor(v / kCellSize));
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
    // Points on a shared border look in the cells on both sides: pad by the edge tolerance.
    for (int cx = CellOf(minX - 1e-3f); cx <= CellOf(maxX + 1e-3f); ++cx) {
      for (int cz = CellOf(minZ - 1e-3f); cz <= CellOf(maxZ + 1e-3f); ++cz) {
        cells_[Key(cx, cz)].push_back(static_cast<int>(i));
      }
    }
  }
}

std::optional<float> NavMeshGround::HeightAt(const Vector3& point, float maxDistance) const {
  auto it = cells_.find(Key(CellOf(point.x), CellOf(point.z)));
  if (it == cells_.end()) return std::nullopt;
  std::optional<float> best;
  float bestDistance = 0.0f;
  for (int i : it->second) {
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
