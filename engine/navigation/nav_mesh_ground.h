#pragma once

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

// The walkable triangles bucketed in a uniform grid of the XZ plane, for the question "which
// ground lies straight below or above this point" without a pass over every triangle. It answers
// as the first step of NavMeshData::Locate does: the nearest such height within maxDistance.
class NavMeshGround {
 public:
  static constexpr float kCellSize = 10.0f;

  void Build(const std::vector<std::array<Vector3, 3>>& triangles);
  std::optional<float> HeightAt(const Vector3& point, float maxDistance) const;
  // The triangles (by index, ascending) whose XZ shadow may hold the point; null for none.
  const std::vector<int>* CandidatesAt(const Vector3& point) const;

 private:
  static long long Key(int cx, int cz) {
    return (static_cast<long long>(cx) << 32) ^ static_cast<unsigned>(cz);
  }
  static int CellOf(float v);

  std::vector<std::array<Vector3, 3>> triangles_;
  std::unordered_map<long long, std::vector<int>> cells_;  // triangle indices per cell
};

}  // namespace engine
