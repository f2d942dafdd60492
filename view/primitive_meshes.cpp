/*
 * Builds unit shapes as plain triangle lists, with no index buffer. UnitMesh picks the shape: flat
 * faces come from Quad, round ones from Revolve, which sweeps a profile of Ring values around Y.
 * Both append to the same vector, so a shape can be put together from several parts, as the
 * cylinder is from a side and two caps.
 */
#include "view/primitive_meshes.h"

#include <cmath>
#include <numbers>

namespace view {

namespace {

constexpr int kSegments = 16;
constexpr int kRings = 8;

// Splits the face into triangles abc and acd with one flat normal n. The corners must go round the
// face in order, so that (b - a) x (c - a) points along n; reversing them would turn the face away
// from its normal.
void Quad(std::vector<MeshVertex>& out, const float (&a)[3], const float (&b)[3],
          const float (&c)[3], const float (&d)[3], const float (&n)[3]) {
  auto v = [&](const float(&p)[3]) { out.push_back({p[0], p[1], p[2], n[0], n[1], n[2]}); };
  v(a);
  v(b);
  v(c);
  v(a);
  v(c);
  v(d);
}

void Box(std::vector<MeshVertex>& out) {
  const float h = 0.5f;
  Quad(out, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  Quad(out, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  Quad(out, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
  Quad(out, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  Quad(out, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
  Quad(out, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
}

// A surface of revolution around Y: `profile(t)` gives (radius, y, normal radius, normal y)
// for t in [0, 1] from bottom to top.
template <class F>
void Revolve(std::vector<MeshVertex>& out, int rings, F profile) {
  const float pi2 = 2.0f * std::numbers::pi_v<float>;
  for (int r = 0; r < rings; ++r) {
    const auto [r0, y0, nr0, ny0] = profile(static_cast<float>(r) / rings);
    const auto [r1, y1, nr1, ny1] = profile(static_cast<float>(r + 1) / rings);
    for (int s = 0; s < kSegments; ++s) {
      const float a0 = pi2 * s / kSegments, a1 = pi2 * (s + 1) / kSegments;
      const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
      const MeshVertex p00{r0 * c0, y0, r0 * s0, nr0 * c0, ny0, nr0 * s0};
      const MeshVertex p01{r0 * c1, y0, r0 * s1, nr0 * c1, ny0, nr0 * s1};
      const MeshVertex p10{r1 * c0, y1, r1 * s0, nr1 * c0, ny1, nr1 * s0};
      const MeshVertex p11{r1 * c1, y1, r1 * s1, nr1 * c1, ny1, nr1 * s1};
      // A cell gives six vertices, so a sphere of 16 rings and 16 segments has 1536. Where a
      // radius is 0, at a pole or cap centre, one of the two triangles has no area.
      out.insert(out.end(), {p00, p10, p11, p00, p11, p01});
    }
  }
}

// Revolve unpacks this by position, so the order of the fields matters.
struct Ring {
  float r, y, nr, ny;
};

}  // namespace

std::vector<MeshVertex> UnitMesh(Primitive primitive) {
  std::vector<MeshVertex> out;
  const float pi = std::numbers::pi_v<float>;
  switch (primitive) {
    case Primitive::Box:
      Box(out);
      break;
    case Primitive::Plane:
      Quad(out, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1, 0});
      break;
    case Primitive::Sphere:
      Revolve(out, kRings * 2, [pi](float t) {
        const float a = -pi / 2 + pi * t;
        return Ring{0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a)};
      });
      break;
    case Primitive::Cylinder:
      Revolve(out, 1, [](float t) { return Ring{0.5f, t - 0.5f, 1.0f, 0.0f}; });
      // The top cap runs from rim to axis and the bottom one from axis to rim; that direction is
      // what turns their triangles up and down.
      Revolve(out, 1, [](float t) { return Ring{0.5f * (1 - t), 0.5f, 0.0f, 1.0f}; });
      Revolve(out, 1, [](float t) { return Ring{0.5f * t, -0.5f, 0.0f, -1.0f}; });
      break;
    case Primitive::Capsule:
      // Two half spheres of diameter 1/2 on a side of height 1/2, so the whole is 1 tall.
      Revolve(out, kRings, [pi](float t) {
        const float a = -pi / 2 + pi / 2 * t;
        // At t = 0 this is the axis at y -0.5, at t = 1 radius 0.5 at y -0.25, where the side
        // begins.
        return Ring{0.5f * std::cos(a), -0.25f + 0.25f * std::sin(a), std::cos(a), std::sin(a)};
      });
      Revolve(out, 1, [](float t) { return Ring{0.5f, -0.25f + 0.5f * t, 1.0f, 0.0f}; });
      Revolve(out, kRings, [pi](float t) {
        const float a = pi / 2 * t;
        return Ring{0.5f * std::cos(a), 0.25f + 0.25f * std::sin(a), std::cos(a), std::sin(a)};
      });
      break;
    case Primitive::NavMesh:
      break;
  }
  return out;
}

}  // namespace view
