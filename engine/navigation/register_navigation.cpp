/*
 * Registers the two navigation components with the fields and operations that can be reached by
 * name. Each name is a string of its own, so renaming a C++ member leaves the registered name as
 * it was.
 */
#include "engine/navigation/register_navigation.h"

#include "engine/meta/registry.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace engine {

void RegisterNavigationComponents(Registry& registry) {
  // joinOrder_ stays unregistered because it is membership state that NavMeshWorld sets, not a
  // setting.
  registry.Register<NavMeshSurface>("NavMeshSurface")
      .Field("vertices", &NavMeshSurface::vertices)
      .Field("triangles", &NavMeshSurface::triangles)
      .Op("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
  registry.Register<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Field("updatePosition", &NavMeshAgent::updatePosition)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Op("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace engine
