/*
 * Forwards navigation queries to the NavMeshWorld held by the current engine, after testing the
 * area mask where one is given.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_world.h"

namespace engine {

NavMeshWorld& NavMesh::World() {
  return Engine::Current().State<NavMeshWorld>();
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                            NavMeshPath& path) {
  // Only bit 0 is looked at: a mask of 5 goes on, while 6 is refused. Clearing the corners keeps
  // an earlier path from being read as this result.
  if ((areaMask & 1) == 0) {
    path.ClearCorners();
    return false;
  }
  return World().CalculatePath(source, target, path);
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) {
  return World().CalculatePath(source, target, path);
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
  // Resets hit for the same reason, since the caller may reuse it between queries.
  if ((areaMask & 1) == 0) {
    hit = NavMeshHit{};
    return false;
  }
  return World().SamplePosition(source, hit, maxDistance);
}

}  // namespace engine
