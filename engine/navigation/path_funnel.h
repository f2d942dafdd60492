#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace engine {

// An edge a path crosses, seen in the direction of travel: its left and right end as seen
// from above (+Y up).
struct Portal {
  Vector3 left{0.0f};
  Vector3 right{0.0f};
};

// The shortest path through a corridor of portals, in the horizontal (XZ) plane, by the funnel
// (string-pulling) method. The first portal is the start point twice, the last the end point
// twice. Returns the start, every turning point (portal ends, heights kept) and the end.
std::vector<Vector3> StringPull(const std::vector<Portal>& portals);

}  // namespace engine
