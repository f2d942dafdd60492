/*
 * Places a surface's local triangles in world space and ties its membership of the engine's
 * NavMeshWorld to being enabled. OnEnable joins, which makes the world call WorldTriangles and
 * keep the result, so later edits to the geometry or transform stay unseen until BuildNavMesh has
 * it taken again. OnDisable leaves.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_world.h"

namespace engine {

std::vector<std::array<Vector3, 3>> NavMeshSurface::WorldTriangles() const {
  std::vector<std::array<Vector3, 3>> out;
  auto report = [&](const std::string& what) {
    engine().log().Write(LogLevel::Error,
                         "NavMeshSurface on '" + gameObject().Path() + "': " + what);
  };
  if (triangles.size() % 3 != 0) {
    report("triangles has " + std::to_string(triangles.size()) +
           " indices, not a multiple of 3; the last " + std::to_string(triangles.size() % 3) +
           " are left out");
  }
  const Transform& t = transform();
  std::vector<Vector3> world;
  world.reserve(vertices.size());
  for (const Vector3& v : vertices) world.push_back(t.TransformPoint(v));
  // Testing i + 2 keeps a whole triple in range: with 7 indices the loop takes 0 and 3, then stops
  // at 6.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    std::array<Vector3, 3> tri{};
    bool ok = true;
    for (std::size_t k = 0; k < 3; ++k) {
      const int index = triangles[i + k];
      if (index < 0 || static_cast<std::size_t>(index) >= world.size()) {
        report("triangles[" + std::to_string(i + k) + "] is " + std::to_string(index) +
               ", which names no vertex (there are " + std::to_string(world.size()) +
               "); that triangle is left out");
        ok = false;
        // One bad index drops the triangle, so its later indices are neither checked nor reported.
        break;
      }
      tri[k] = world[static_cast<std::size_t>(index)];
    }
    if (ok) out.push_back(tri);
  }
  return out;
}

void NavMeshSurface::BuildNavMesh() {
  if (joinOrder_ != 0) engine().State<NavMeshWorld>().Refresh(*this);
}

void NavMeshSurface::OnEnable() {
  engine().State<NavMeshWorld>().Join(*this);
}
void NavMeshSurface::OnDisable() {
  engine().State<NavMeshWorld>().Leave(*this);
}

}  // namespace engine
