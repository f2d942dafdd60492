#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/navigation/nav_mesh_ground.h"
#include "engine/navigation/nav_mesh_path.h"
#include "engine/navigation/path_funnel.h"

namespace engine {

// A point of the mesh: the triangle it lies on and where.
struct NavMeshLocation {
  int triangle = -1;
  Vector3 point{0.0f};
  float distance = 0.0f;  // from the point that was looked up
};

// The walkable triangles of every surface, welded into one graph: triangles are neighbours
// when they share an edge, with ends that coincide within kWeldDistance (across surfaces too).
// Paths run along neighbours by A* and are straightened by the funnel method in the
// horizontal plane; agents are points (no clearance from the mesh border).
class NavMeshData {
 public:
  static constexpr float kWeldDistance = 1e-3f;

  // Replaces the mesh. Triangles with no area (after welding) are left out.
  void Build(const std::vector<std::array<Vector3, 3>>& triangles);

  bool empty() const { return triangles_.empty(); }
  std::size_t triangleCount() const { return triangles_.size(); }
  std::size_t neighborCount(int triangle) const;
  Vector3 Normal(int triangle) const;

  // The mesh point for p within maxDistance. A point straight above or below triangles maps
  // onto the nearest of them vertically (its plane's height at p); any other point maps to
  // the nearest point of the mesh. Equal distances go to the earlier triangle.
  std::optional<NavMeshLocation> Locate(const Vector3& p, float maxDistance) const;

  struct PathResult {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;
    Vector3 target{0.0f};  // the end point on the mesh (for partial paths: where it was asked)
  };
  // Both ends must lie within queryDistance of the mesh, or the path is invalid.
  PathResult FindPath(const Vector3& start, const Vector3& end, float queryDistance) const;
  // The same from a start already located (as Locate(start, queryDistance) found it).
  PathResult FindPath(const NavMeshLocation& from, const Vector3& end, float queryDistance) const;

 private:
  struct Link {
    int to;
    int a;  // the shared edge's welded vertices
    int b;
  };
  struct Triangle {
    std::array<int, 3> v{};
    Vector3 centroid{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    std::vector<Link> links;
  };

  std::array<Vector3, 3> Corners(const Triangle& t) const {
    return {vertices_[static_cast<std::size_t>(t.v[0])],
            vertices_[static_cast<std::size_t>(t.v[1])],
            vertices_[static_cast<std::size_t>(t.v[2])]};
  }

  // A triangle as a path search sees it. Reached in search `search` (a node of an earlier
  // search reads as unreached: infinite cost, no parent, open).
  struct Node {
    uint32_t search = 0;
    float cost = std::numeric_limits<float>::infinity();
    Vector3 entry{0.0f};  // where the route enters it
    int parent = -1;
    int edgeA = -1;  // the welded ends of the edge it was entered by
    int edgeB = -1;
    bool closed = false;
  };
  // A path search's storage, kept from one search to the next so that a search allocates
  // nothing once the mesh is built and touches only the triangles it reaches.
  struct Search {
    std::vector<Node> nodes;  // by triangle
    uint32_t serial = 0;
    std::vector<std::pair<float, int>> open;
    std::vector<int> corridor;
    std::vector<Portal> portals;
    // The node of `triangle` in the current search.
    Node& At(int triangle);
  };

  std::vector<Vector3> vertices_;
  std::vector<Triangle> triangles_;
  NavMeshGround shadows_;  // triangles_ by their XZ shadows, for Locate's first step
  mutable Search search_;
};

}  // namespace engine
