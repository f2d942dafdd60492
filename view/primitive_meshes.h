#pragma once

#include <vector>

#include "view/looks.h"

namespace view {

// One vertex of a unit primitive: position and normal, in the engine's own axes (Y up, Z
// forward). Unit sizes: a box and a plane of side 1, a sphere of diameter 1, a capsule and a
// cylinder of diameter 1 and height 1, all centred on the origin.
struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
};

// The triangles (three vertices each) of a unit primitive; NavMesh has none (it is built from
// the surface's own triangles).
std::vector<MeshVertex> UnitMesh(Primitive primitive);

}  // namespace view
