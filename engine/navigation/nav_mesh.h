#pragma once

#include "engine/math/vector.h"
#include "engine/navigation/nav_mesh_hit.h"
#include "engine/navigation/nav_mesh_path.h"

namespace engine {

class NavMeshWorld;

// The navigation mesh of the engine running on this thread, called like static functions.
// Every surface is of one walkable area, area 0: a mask without bit 0 finds nothing.
struct NavMesh {
  static constexpr int AllAreas = ~0;

  static NavMeshWorld& World();

  static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                            NavMeshPath& path);
  static bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path);
  static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                             int areaMask = AllAreas);
};

}  // namespace engine
