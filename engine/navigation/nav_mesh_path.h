#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

// Complete: the path reaches the target. Partial: the target lies on a part of the mesh the
// start cannot reach, and the path ends at the reachable point nearest to it. Invalid: no path
// (an end is off the mesh).
enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

template <class E>
struct EnumNames;
template <>
struct EnumNames<NavMeshPathStatus> {
  static constexpr std::array<std::string_view, 3> names{"PathComplete", "PathPartial",
                                                         "PathInvalid"};
};

// A path over the navigation mesh as corners: the start, each turning point, the end.
struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
  // The sum of the lengths between consecutive corners.
  float Length() const;
};

}  // namespace engine
