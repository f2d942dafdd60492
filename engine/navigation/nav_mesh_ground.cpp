#include "engine/navigation/nav_mesh_ground.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// A triangle's cells: x from x0 to x1, z from z0 to z1.
struct CellRange {
  int x0, x1, z0, z1;
  int64_t count() const {
    return (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(z1) - z0 + 1);
  }
};

// The flat list of buckets is used as a rectangle while the rectangle has at most this many
// cells per bucket entry (plus a few).
constexpr int64_t kDenseCellsPerEntry = 4;
constexpr int64_t kDenseSlack = 64;

}  // namespace

int NavMeshGround::CellOf(float v) {
  // Far-off and not-a-number coordinates land in the outermost cells (or cell 0), never past
  // what an int holds.
  const float cell = std::floor(v / kCellSize);
  if (!(cell > -1e9f)) return std::isnan(cell) ? 0 : -1000000000;
  if (!(cell < 1e9f)) return 1000000000;
  return static_cast<int>(cell);
}

void NavMeshGround::Build(const std::vector<std::array<Vector3, 3>>& triangles) {
  triangles_.clear();
  triangles_.reserve(triangles.size());
  items_.clear();
  starts_.clear();
  keys_.clear();
  dense_ = false;
  std::vector<CellRange> ranges;
  ranges.reserve(triangles.size());
  int64_t entries = 0;
  for (const auto& t : triangles) {
    triangles_.push_back(Shadow{t, TriangleArea2XZ(t[0], t[1], t[2])});
    const float minX = std::min({t[0].x, t[1].x, t[2].x});
    const float maxX = std::max({t[0].x, t[1].x, t[2].x});
    const float minZ = std::min({t[0].z, t[1].z, t[2].z});
    const float maxZ = std::max({t[0].z, t[1].z, t[2].z});
    // Points on a shared border look in the cells on both sides: pad by the edge tolerance,
    // which lets a point lie outside an edge by up to 1e-5 of the triangle's size.
    const float pad = 1e-3f + 2e-5f * std::max(maxX - minX, maxZ - minZ);
    ranges.push_back(
        {CellOf(minX - pad), CellOf(maxX + pad), CellOf(minZ - pad), CellOf(maxZ + pad)});
    entries += ranges.back().count();
  }
  if (ranges.empty()) return;

  CellRange all = ranges.front();
  for (const CellRange& r : ranges) {
    all.x0 = std::min(all.x0, r.x0);
    all.x1 = std::max(all.x1, r.x1);
    all.z0 = std::min(all.z0, r.z0);
    all.z1 = std::max(all.z1, r.z1);
  }
  items_.resize(static_cast<std::size_t>(entries));
  if (all.count() <= kDenseCellsPerEntry * entries + kDenseSlack) {
    dense_ = true;
    minX_ = all.x0;
    minZ_ = all.z0;
    width_ = static_cast<int64_t>(all.x1) - all.x0 + 1;
    depth_ = static_cast<int64_t>(all.z1) - all.z0 + 1;
    const auto bucket = [&](int cx, int cz) {
      return static_cast<std::size_t>((cx - static_cast<int64_t>(minX_)) * depth_ +
                                      (cz - static_cast<int64_t>(minZ_)));
    };
    starts_.assign(static_cast<std::size_t>(all.count()) + 1, 0);
    for (const CellRange& r : ranges) {
      for (int cx = r.x0; cx <= r.x1; ++cx) {
        for (int cz = r.z0; cz <= r.z1; ++cz) ++starts_[bucket(cx, cz) + 1];
      }
    }
    for (std::size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
    std::vector<uint32_t> next(starts_.begin(), starts_.end() - 1);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      const CellRange& r = ranges[i];
      for (int cx = r.x0; cx <= r.x1; ++cx) {
        for (int cz = r.z0; cz <= r.z1; ++cz) items_[next[bucket(cx, cz)]++] = static_cast<int>(i);
      }
    }
    return;
  }

  // Sparse: (cell, triangle) pairs by cell, each cell's triangles in ascending order.
  std::vector<std::pair<int64_t, int>> pairs;
  pairs.reserve(static_cast<std::size_t>(entries));
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    const CellRange& r = ranges[i];
    for (int cx = r.x0; cx <= r.x1; ++cx) {
      for (int cz = r.z0; cz <= r.z1; ++cz) pairs.emplace_back(Key(cx, cz), static_cast<int>(i));
    }
  }
  std::sort(pairs.begin(), pairs.end());
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    if (keys_.empty() || keys_.back() != pairs[k].first) {
      keys_.push_back(pairs[k].first);
      starts_.push_back(static_cast<uint32_t>(k));
    }
    items_[k] = pairs[k].second;
  }
  starts_.push_back(static_cast<uint32_t>(pairs.size()));
}

std::span<const int> NavMeshGround::CandidatesAt(const Vector3& point) const {
  const int cx = CellOf(point.x);
  const int cz = CellOf(point.z);
  std::size_t b = 0;
  if (dense_) {
    const int64_t x = static_cast<int64_t>(cx) - minX_;
    const int64_t z = static_cast<int64_t>(cz) - minZ_;
    if (x < 0 || x >= width_ || z < 0 || z >= depth_) return {};
    b = static_cast<std::size_t>(x * depth_ + z);
  } else {
    const int64_t key = Key(cx, cz);
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (it == keys_.end() || *it != key) return {};
    b = static_cast<std::size_t>(it - keys_.begin());
  }
  return {items_.data() + starts_[b], starts_[b + 1] - starts_[b]};
}

std::optional<float> NavMeshGround::HeightAt(const Vector3& point, float maxDistance) const {
  std::optional<float> best;
  float bestDistance = 0.0f;
  for (const int i : CandidatesAt(point)) {
    const std::optional<float> h = TriangleHeight(i, point);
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
