/*
 * Turns loose triangles into a graph and answers position lookups and path queries on it. Build
 * welds corners, drops triangles without area, links those that share an edge and hands the result
 * to shadows_ in the same order, so an index means the same triangle in both. Locate maps a point
 * onto the mesh; FindPath uses it for its ends, runs A* over the links and straightens the chain
 * of crossed edges with StringPull. Searches write to search_ although FindPath is const, so two
 * of them must not run on one object at the same time.
 */
#include "engine/navigation/nav_mesh_data.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/navigation/path_funnel.h"
#include "engine/navigation/triangle_height.h"

namespace engine {
namespace {

using Cell = std::tuple<int64_t, int64_t, int64_t>;

struct CellHash {
  std::size_t operator()(const Cell& c) const {
    const auto [x, y, z] = c;
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
  }
};

Cell CellOf(const Vector3& p) {
  const auto q = [](float v) {
    // Rounding down, unlike a plain cast, keeps cells equally wide across zero: -0.0005 falls in
    // cell -1 and 0.0005 in cell 0. A cell is as wide as the weld distance, so points close enough
    // to weld are at most one cell apart on each axis.
    return static_cast<int64_t>(std::floor(v / NavMeshData::kWeldDistance));
  };
  return {q(p.x), q(p.y), q(p.z)};
}

// Twice the signed area of a, b, c in the XZ plane (positive: c left of a->b seen from above).
float Area2(const Vector3& a, const Vector3& b, const Vector3& c) {
  return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

// The point of triangle abc nearest to p.
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3 ab = b - a;
  const Vector3 ac = c - a;
  const Vector3 ap = p - a;
  const float d1 = glm::dot(ab, ap);
  const float d2 = glm::dot(ac, ap);
  // Regions are tried in turn: the corners and edges first, the inside last. d1 to d6 are dot
  // products with ab and ac, taken from a, b and c.
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  const Vector3 bp = p - b;
  const float d3 = glm::dot(ab, bp);
  const float d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  // d1 - d3 equals the squared length of ab, so the quotient is the fraction along that edge. For
  // a = (0,0,0), b = (4,0,0), c = (0,0,4) and p = (1,0,-2), d1 = 4 and d3 = -12 give 4/16 and the
  // point (1,0,0).
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = glm::dot(ab, cp);
  const float d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  }
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

void NavMeshData::Build(const std::vector<std::array<Vector3, 3>>& input) {
  vertices_.clear();
  triangles_.clear();
  // Weld ends closer than kWeldDistance: the first vertex in a neighbourhood stands for it.
  std::unordered_map<Cell, std::vector<int>, CellHash> grid;
  grid.reserve(input.size() * 3);
  // Points are compared with kept vertices, so a chain cannot creep: of points at x = 0, 0.0008
  // and 0.0016 the second joins the first, but the third is 0.0016 from it and becomes a vertex of
  // its own. Taking the lowest index makes the result independent of the order in which cells are
  // visited.
  auto weld = [&](const Vector3& p) {
    const auto [cx, cy, cz] = CellOf(p);
    int found = -1;
    for (int64_t dx = -1; dx <= 1; ++dx) {
      for (int64_t dy = -1; dy <= 1; ++dy) {
        for (int64_t dz = -1; dz <= 1; ++dz) {
          auto it = grid.find({cx + dx, cy + dy, cz + dz});
          if (it == grid.end()) continue;
          for (int index : it->second) {
            if (glm::distance(vertices_[static_cast<std::size_t>(index)], p) <= kWeldDistance &&
                (found < 0 || index < found)) {
              found = index;
            }
          }
        }
      }
    }
    if (found >= 0) return found;
    const int index = static_cast<int>(vertices_.size());
    vertices_.push_back(p);
    grid[{cx, cy, cz}].push_back(index);
    return index;
  };
  for (const auto& tri : input) {
    Triangle t;
    for (int k = 0; k < 3; ++k)
      t.v[static_cast<std::size_t>(k)] = weld(tri[static_cast<std::size_t>(k)]);
    if (t.v[0] == t.v[1] || t.v[1] == t.v[2] || t.v[0] == t.v[2]) continue;
    const auto [a, b, c] = Corners(t);
    Vector3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // The negated test also drops a triangle whose length is not a number. Each dropped triangle
    // shifts later indices against the input.
    if (!(len > 1e-12f)) continue;
    n /= len;
    t.normal = n.y < 0.0f ? -n : n;
    t.centroid = (a + b + c) / 3.0f;
    triangles_.push_back(std::move(t));
  }
  // Neighbours across shared edges.
  std::map<std::pair<int, int>, std::vector<int>> edges;
  for (std::size_t i = 0; i < triangles_.size(); ++i) {
    const auto& v = triangles_[i].v;
    for (std::size_t k = 0; k < 3; ++k) {
      const int a = v[k];
      const int b = v[(k + 1) % 3];
      // With the smaller index first, triangles that run along an edge in opposite directions, 3
      // to 7 and 7 to 3, meet under the key (3, 7).
      edges[{std::min(a, b), std::max(a, b)}].push_back(static_cast<int>(i));
    }
  }
  for (const auto& [edge, owners] : edges) {
    // An edge with one owner is a border and gives no link; one with three owners gives six.
    for (int from : owners) {
      for (int to : owners) {
        if (from != to) {
          triangles_[static_cast<std::size_t>(from)].links.push_back(
              Link{to, edge.first, edge.second});
        }
      }
    }
  }
  for (Triangle& t : triangles_) {
    std::sort(t.links.begin(), t.links.end(),
              [](const Link& x, const Link& y) { return x.to < y.to; });
  }
  std::vector<std::array<Vector3, 3>> corners;
  corners.reserve(triangles_.size());
  for (const Triangle& t : triangles_) corners.push_back(Corners(t));
  shadows_.Build(corners);
}

std::size_t NavMeshData::neighborCount(int triangle) const {
  return triangles_.at(static_cast<std::size_t>(triangle)).links.size();
}

Vector3 NavMeshData::Normal(int triangle) const {
  return triangles_.at(static_cast<std::size_t>(triangle)).normal;
}

std::optional<NavMeshLocation> NavMeshData::Locate(const Vector3& p, float maxDistance) const {
  // First the triangles straight above or below p, by vertical distance: only those whose
  // shadow's grid cell holds p can be.
  std::optional<NavMeshLocation> best;
  for (const int index : shadows_.CandidatesAt(p)) {
    if (auto h = shadows_.TriangleHeight(index, p)) {
      const float d = std::fabs(p.y - *h);
      if (d <= maxDistance && (!best || d < best->distance)) {
        best = NavMeshLocation{index, Vector3(p.x, *h, p.z), d};
      }
    }
  }
  // A vertical hit wins even if another triangle is nearer: with 2 allowed, a point 0.5 above a
  // floor and 0.1 beside a ledge maps to the floor.
  if (best) return best;
  // Then the nearest point of any triangle.
  for (std::size_t i = 0; i < triangles_.size(); ++i) {
    const auto [a, b, c] = Corners(triangles_[i]);
    const Vector3 q = ClosestOnTriangle(p, a, b, c);
    const float d = glm::distance(p, q);
    if (d <= maxDistance && (!best || d < best->distance)) {
      best = NavMeshLocation{static_cast<int>(i), q, d};
    }
  }
  return best;
}

NavMeshData::PathResult NavMeshData::FindPath(const Vector3& start, const Vector3& end,
                                              float queryDistance) const {
  const auto from = Locate(start, queryDistance);
  if (!from) return PathResult{};
  return FindPath(*from, end, queryDistance);
}

NavMeshData::Node& NavMeshData::Search::At(int triangle) {
  Node& node = nodes[static_cast<std::size_t>(triangle)];
  // A node is reset on its first touch in a search. The reference stays valid for the rest of that
  // search, because nodes is not resized once it is under way.
  if (node.search != serial) node = Node{serial};
  return node;
}

// from.triangle is used as an index, so the location must come from the mesh as it is now, not
// from before a Build.
NavMeshData::PathResult NavMeshData::FindPath(const NavMeshLocation& from, const Vector3& end,
                                              float queryDistance) const {
  PathResult result;
  const auto to = Locate(end, queryDistance);
  if (!to) return result;
  result.target = to->point;

  // A* over triangles; a triangle's cost is the length of the route through portal midpoints
  // to where it was entered. The nodes are the search's own, kept between searches: a node
  // not yet reached in this one reads as unreached.
  Search& search = search_;
  // A Build that keeps the triangle count leaves the old nodes in place, and the new serial makes
  // them stale. Serial 0 is skipped because it marks fresh nodes.
  if (search.nodes.size() != triangles_.size()) search.nodes.assign(triangles_.size(), Node{});
  if (++search.serial == 0) {  // the serials went round: forget every node
    std::fill(search.nodes.begin(), search.nodes.end(), Node{});
    search.serial = 1;
  }
  // Estimate, triangle: lower triangles first on ties. A min-heap over `open`.
  using Open = std::pair<float, int>;
  std::vector<Open>& open = search.open;
  open.clear();
  const auto push = [&](float estimate, int triangle) {
    open.emplace_back(estimate, triangle);
    std::push_heap(open.begin(), open.end(), std::greater<>());
  };
  Node& first = search.At(from.triangle);
  first.cost = 0.0f;
  first.entry = from.point;
  push(glm::distance(from.point, to->point), from.triangle);
  int reached = -1;
  int nearest = from.triangle;
  float nearestDistance = std::numeric_limits<float>::infinity();
  while (!open.empty()) {
    const int t = open.front().second;
    std::pop_heap(open.begin(), open.end(), std::greater<>());
    open.pop_back();
    const auto ti = static_cast<std::size_t>(t);
    Node& here = search.At(t);
    // A cheaper route pushes its triangle again and leaves the old entry in the heap, so leftover
    // entries of a closed triangle are discarded here.
    if (here.closed) continue;
    here.closed = true;
    // Tested on leaving the heap, not when first seen, since a cheaper way in may turn up in
    // between.
    if (t == to->triangle) {
      reached = t;
      break;
    }
    const auto [a, b, c] = Corners(triangles_[ti]);
    const float d = glm::distance(ClosestOnTriangle(to->point, a, b, c), to->point);
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = t;
    }
    for (const Link& link : triangles_[ti].links) {
      Node& next = search.At(link.to);
      if (next.closed) continue;
      const Vector3 mid = (vertices_[static_cast<std::size_t>(link.a)] +
                           vertices_[static_cast<std::size_t>(link.b)]) *
                          0.5f;
      const float g = here.cost + glm::distance(here.entry, mid);
      if (g >= next.cost) continue;
      next.cost = g;
      next.entry = mid;
      next.parent = t;
      next.edgeA = link.a;
      next.edgeB = link.b;
      push(g + glm::distance(mid, to->point), link.to);
    }
  }

  Vector3 goal = to->point;
  int last = reached;
  result.status = NavMeshPathStatus::PathComplete;
  // The heap ran empty, so every triangle reachable from the start was closed and none of them is
  // closer to the target than nearest. The path ends there, while result.target keeps the point
  // asked for.
  if (reached < 0) {
    last = nearest;
    const auto [a, b, c] = Corners(triangles_[static_cast<std::size_t>(nearest)]);
    goal = ClosestOnTriangle(to->point, a, b, c);
    result.status = NavMeshPathStatus::PathPartial;
  }

  std::vector<int>& corridor = search.corridor;
  corridor.clear();
  // The start is closed first and keeps parent -1, which ends the walk back.
  for (int t = last; t >= 0; t = search.At(t).parent) corridor.push_back(t);
  std::reverse(corridor.begin(), corridor.end());
  std::vector<Portal>& portals = search.portals;
  portals.clear();
  portals.push_back(Portal{from.point, from.point});
  for (std::size_t i = 1; i < corridor.size(); ++i) {
    const Triangle& prev = triangles_[static_cast<std::size_t>(corridor[i - 1])];
    const Node& node = search.At(corridor[i]);
    const Vector3& pa = vertices_[static_cast<std::size_t>(node.edgeA)];
    const Vector3& pb = vertices_[static_cast<std::size_t>(node.edgeB)];
    // Seen from inside the previous triangle, the end counter-clockwise from the other is on
    // the left.
    if (Area2(prev.centroid, pa, pb) > 0.0f) {
      portals.push_back(Portal{pb, pa});
    } else {
      portals.push_back(Portal{pa, pb});
    }
  }
  portals.push_back(Portal{goal, goal});
  result.corners = StringPull(portals);
  // A path that comes back as a single corner gets the goal as its second, because NavMeshAgent
  // starts by heading for corner 1.
  if (result.corners.size() == 1) result.corners.push_back(goal);
  return result;
}

}  // namespace engine
