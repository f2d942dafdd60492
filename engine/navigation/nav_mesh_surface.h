#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

// Walkable ground for navigation: triangles over `vertices`, three indices each, in the
// object's local space. When the surface is enabled its triangles are placed with the object's
// transform at that moment and join its engine's navigation mesh; they leave it when it is
// disabled. Call BuildNavMesh after changing the geometry or moving the object.
class NavMeshSurface : public Component {
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;

  NavMeshSurface() = default;
  NavMeshSurface(const NavMeshSurface& other)
      : Component(other), vertices(other.vertices), triangles(other.triangles) {}

  // The triangles in world space. An index list whose length is not a multiple of 3, or an
  // index that names no vertex, is reported as an error naming this object, and the triangles
  // concerned are left out.
  std::vector<std::array<Vector3, 3>> WorldTriangles() const;
  // Places the current geometry again (when enabled).
  void BuildNavMesh();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshWorld;
  uint64_t joinOrder_ = 0;  // while part of the mesh: when it joined; 0 otherwise
};

}  // namespace engine
