#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/vector.h"
#include "engine/navigation/triangle_height.h"

namespace engine {

// The walkable triangles bucketed in a uniform grid of the XZ plane, for the question "which
// ground lies straight below or above this point" without a pass over every triangle. It answers
// as the first step of NavMeshData::Locate does: the nearest such height within maxDistance.
//
// The buckets lie in one flat list, cell after cell. Cells are found by their place in the
// rectangle of cells the triangles cover when that rectangle is not much bigger than the
// buckets, and by a binary search over the occupied cells otherwise.
class NavMeshGround {
 public:
  static constexpr float kCellSize = 5.0f;

  void Build(const std::vector<std::array<Vector3, 3>>& triangles);
  std::optional<float> HeightAt(const Vector3& point, float maxDistance) const;
  // The triangles (by index, ascending) whose XZ shadow may hold the point; empty for none.
  std::span<const int> CandidatesAt(const Vector3& point) const;
  // TriangleHeightAt for triangle `index` as built.
  std::optional<float> TriangleHeight(int index, const Vector3& point) const {
    const Shadow& s = triangles_[static_cast<std::size_t>(index)];
    return TriangleHeightAt(point, s.corners[0], s.corners[1], s.corners[2], s.area);
  }

 private:
  struct Shadow {
    std::array<Vector3, 3> corners;
    float area;  // TriangleArea2XZ of the corners
  };

  static int64_t Key(int cx, int cz) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) |
                                static_cast<uint32_t>(cz));
  }
  static int CellOf(float v);

  std::vector<Shadow> triangles_;
  // Bucket b holds items_[starts_[b]] up to items_[starts_[b + 1]].
  std::vector<int> items_;
  std::vector<uint32_t> starts_;
  // Dense: bucket (cx - minX_) * depth_ + (cz - minZ_) for cells in the rectangle. Sparse:
  // bucket b is the cell keys_[b] (ascending).
  bool dense_ = false;
  int minX_ = 0;
  int minZ_ = 0;
  int64_t width_ = 0;
  int64_t depth_ = 0;
  std::vector<int64_t> keys_;
};

}  // namespace engine
