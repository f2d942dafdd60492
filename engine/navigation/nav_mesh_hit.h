#pragma once

#include "engine/math/vector.h"

namespace engine {

// A point found on the navigation mesh: where, the surface normal there, and how far it is
// from the point asked about.
struct NavMeshHit {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
  bool hit = false;
};

}  // namespace engine
