/*
 * Checks path finding and point sampling on the navigation mesh, from the corners a path turns at
 * to the errors logged for bad geometry. All tests but the last put surfaces into a running
 * engine, as grid squares through Ground or as hand-written vertices, and then query NavMesh or,
 * for the bad indices, look at the log and the mesh itself. The last one leaves the engine out: it
 * feeds the triangles from Squares straight to NavMeshData and compares a reused mesh with one
 * built for each query.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_data.h"
#include "math/math_assertions.h"
#include "navigation/navigation_fixture.h"

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Quat;
using engine::Vector3;
using engine::testing::VectorsNear;

namespace navtest {
namespace {

// One route over a layout of grid squares. The expected corners include both ends as they lie on
// the ground: a start given as (5, 1.5, 1) comes back as (5, 0, 1).
struct PathCase {
  const char* label;
  std::vector<Cell> cells;
  // An index at or past the number of squares, such as the 99 used below, keeps the whole layout
  // on one surface.
  std::size_t secondSurfaceFrom;  // squares from this index on form a second, turned surface
  Vector3 start;
  Vector3 end;
  std::vector<Vector3> corners;
};

class PathCaseTest : public NavigationFixture, public ::testing::WithParamInterface<PathCase> {};

// A path over two surfaces must turn exactly where it does over one. Splitting the L at index 3
// puts its row on the first surface and the rest of its column on the second, and the route still
// bends at (2, 0, 2).
TEST_P(PathCaseTest, CornersTurnAtTheInnerVertices) {
  const PathCase& c = GetParam();
  // The min keeps the range inside the list: with 99 and the five squares of the L it stops at 5
  // instead of running past end().
  const std::vector<Cell> first(
      c.cells.begin(),
      c.cells.begin() + static_cast<std::ptrdiff_t>(std::min(c.secondSurfaceFrom, c.cells.size())));
  Ground(first);
  if (c.secondSurfaceFrom < c.cells.size()) {
    // This object is moved and turned while Ground stores its vertices in local space, so the
    // squares only meet the first surface if the mesh is made with the object's transform applied.
    Ground({c.cells.begin() + static_cast<std::ptrdiff_t>(c.secondSurfaceFrom), c.cells.end()},
           {3, 0, -1}, Quat::Euler(0, 90, 0));
  }
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(c.start, c.end, path)) << c.label;
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << c.label;
  // Fatal on purpose, because the loop below indexes path.corners by the expected count.
  ASSERT_EQ(path.corners.size(), c.corners.size()) << c.label;
  for (std::size_t i = 0; i < c.corners.size(); ++i) {
    EXPECT_TRUE(VectorsNear(path.corners[i], c.corners[i], 1e-4f)) << c.label << " corner " << i;
  }
}

// The line from (5, 0, 1) to (1, 0, 5) keeps x + z at 6, so it reaches x 2 only at z 4, after
// crossing the gap between the arms. The shortest way on the mesh therefore bends at the inner
// vertex (2, 0, 2). The U has a second such vertex at (4, 0, 2).
INSTANTIATE_TEST_SUITE_P(Shapes, PathCaseTest,
                         ::testing::Values(PathCase{"L around the inner corner",
                                                    kL,
                                                    99,
                                                    {5, 0, 1},
                                                    {1, 0, 5},
                                                    {{5, 0, 1}, {2, 0, 2}, {1, 0, 5}}},
                                           PathCase{"L the other way",
                                                    kL,
                                                    99,
                                                    {1, 0, 5},
                                                    {5, 0, 1},
                                                    {{1, 0, 5}, {2, 0, 2}, {5, 0, 1}}},
                                           PathCase{"L made of two surfaces",
                                                    kL,
                                                    3,
                                                    {5, 0, 1},
                                                    {1, 0, 5},
                                                    {{5, 0, 1}, {2, 0, 2}, {1, 0, 5}}},
                                           PathCase{"U around both inner corners",
                                                    kU,
                                                    99,
                                                    {1, 0, 5},
                                                    {5, 0, 5},
                                                    {{1, 0, 5}, {2, 0, 2}, {4, 0, 2}, {5, 0, 5}}},
                                           PathCase{"U arms on two surfaces",
                                                    kU,
                                                    5,
                                                    {5, 0, 5},
                                                    {1, 0, 5},
                                                    {{5, 0, 5}, {4, 0, 2}, {2, 0, 2}, {1, 0, 5}}},
                                           PathCase{"straight where the line is clear",
                                                    kL,
                                                    99,
                                                    {1, 0, 1},
                                                    {1, 0, 5.5f},
                                                    {{1, 0, 1}, {1, 0, 5.5f}}},
                                           PathCase{"ends projected onto the ground",
                                                    kL,
                                                    99,
                                                    {5, 1.5f, 1},
                                                    {1, -0.5f, 5},
                                                    {{5, 0, 1}, {2, 0, 2}, {1, 0, 5}}},
                                           PathCase{"inside one triangle",
                                                    kL,
                                                    99,
                                                    {1.5f, 0, 0.2f},
                                                    {1.8f, 0, 0.1f},
                                                    {{1.5f, 0, 0.2f}, {1.8f, 0, 0.1f}}}),
                         [](const auto& info) {
                           std::string s = info.param.label;
                           for (char& ch : s) {
                             // GoogleTest wants letters, digits and underscores in these names, so
                             // "L the other way" becomes L_the_other_way. The cast is needed
                             // because isalnum is undefined for negative char values.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return s;
                         });

class PathTest : public NavigationFixture {};

// The squares cover x 0..2 and x 6..8. The target lies on the mesh but cannot be reached, so the
// call still returns true, and the path ends on the first square's edge at x 2, level with the
// target's z of 1.5.
TEST_F(PathTest, TargetOnAnotherIslandGivesAPartialPathToTheNearestReachablePoint) {
  Ground({{0, 0}});
  Ground({{3, 0}});
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({1, 0, 1}, {7, 0, 1.5f}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  ASSERT_EQ(path.corners.size(), 2u);
  EXPECT_TRUE(VectorsNear(path.corners[0], {1, 0, 1}));
  EXPECT_TRUE(VectorsNear(path.corners[1], {2, 0, 1.5f}));
}

TEST_F(PathTest, EndsOffTheMeshGiveNoPath) {
  Ground(kL);
  NavMeshPath path;
  // A leftover corner, to show that a failed search empties the caller's path.
  path.corners = {{9, 9, 9}};
  EXPECT_FALSE(NavMesh::CalculatePath({1, 0, 1}, {1, 0, 50}, path)) << "target far off";
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
  // This start is three units from both arms, whose inner edges lie at x 2 and z 2.
  EXPECT_FALSE(NavMesh::CalculatePath({5, 0, 5}, {1, 0, 1}, path)) << "start in the L's gap";
  // Both ends are on the ground here, which leaves the zero mask as the reason to fail.
  EXPECT_FALSE(NavMesh::CalculatePath({1, 0, 1}, {1, 0, 5}, 0, path)) << "no area in the mask";
}

TEST_F(PathTest, DisablingASurfaceTakesItsTrianglesAway) {
  Ground({{0, 0}, {1, 0}, {2, 0}});
  engine::NavMeshSurface& column = Ground({{0, 1}, {0, 2}});
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({5, 0, 1}, {1, 0, 5}, path));
  column.SetEnabled(false);
  // Without the column the target at z 5 is three units beyond the row's edge at z 2. It is off
  // the mesh, not on another island, so the result is false and not a partial path.
  EXPECT_FALSE(NavMesh::CalculatePath({5, 0, 1}, {1, 0, 5}, path));
  // The same triangles must come back from enabling alone, with no call to BuildNavMesh.
  column.SetEnabled(true);
  EXPECT_TRUE(NavMesh::CalculatePath({5, 0, 1}, {1, 0, 5}, path));
}

TEST_F(PathTest, SamplePositionFindsTheSurfaceBelowOrTheNearestEdge) {
  // A ramp rising from y 0 at z 0 to y 2 at z 4.
  engine::GameObject& o = engine().CreateObject("Ramp");
  auto& ramp = o.AddComponent<engine::NavMeshSurface>();
  ramp.vertices = {{0, 0, 0}, {2, 0, 0}, {2, 2, 4}, {0, 2, 4}};
  ramp.triangles = {0, 1, 2, 0, 2, 3};
  // The surface was added to an active object before it had any geometry, unlike in Ground, so the
  // arrays filled since then are taken in by this call.
  ramp.BuildNavMesh();

  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({1, 5, 1}, hit, 10));
  // The slope is y = z / 2, which gives 0.5 at z 1. The closest point in space would be (1, 1.4,
  // 2.8), about 4.02 away, so this and the distance of 4.5 pin down that the ground straight below
  // wins.
  EXPECT_TRUE(VectorsNear(hit.position, {1, 0.5f, 1})) << "straight down onto the slope";
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
  // In the listed vertex order the edges' cross product points down, (0, -8, 4); the hit has to
  // report the upward normal.
  EXPECT_TRUE(VectorsNear(hit.normal, glm::normalize(Vector3(0, 2, -1))));
  ASSERT_TRUE(NavMesh::SamplePosition({1, 0, -1}, hit, 2));
  EXPECT_TRUE(VectorsNear(hit.position, {1, 0, 0})) << "beside the mesh: its nearest edge";
  // The edge at z 0 is one unit away, outside this reach. The same hit object held a result a
  // moment ago, so its flag must be cleared on a miss.
  EXPECT_FALSE(NavMesh::SamplePosition({1, 0, -1}, hit, 0.5f));
  EXPECT_FALSE(hit.hit);

  NavMeshPath path;
  // Both ends float one and a half units or less above the ramp and must drop onto it, to z / 2 at
  // their own z.
  ASSERT_TRUE(NavMesh::CalculatePath({1, 1.5f, 1}, {1, 3, 3}, path));
  EXPECT_TRUE(VectorsNear(path.corners.front(), {1, 0.5f, 1}));
  EXPECT_TRUE(VectorsNear(path.corners.back(), {1, 1.5f, 3}));
}

// The large triangle lies in the plane y = 0.1x - 0.05z + 15, so the expected heights are 15 at
// (0, 0) and 15 + 15 + 10 = 40 at (150, -200).
TEST_F(PathTest, SamplePositionFindsGroundFarFromEveryCorner) {
  // One triangle spanning many grid cells, tilted, and a small one stacked below its middle.
  engine::GameObject& o = engine().CreateObject("Plain");
  auto& plain = o.AddComponent<engine::NavMeshSurface>();
  plain.vertices = {{-300, 0, -300}, {300, 60, -300}, {0, 0, 300},
                    {-1, -5, -1},    {1, -5, -1},     {0, -5, 1}};
  plain.triangles = {0, 1, 2, 3, 4, 5};
  plain.BuildNavMesh();
  struct Case {
    Vector3 point;
    float maxDistance;
    Vector3 expected;
  };
  const std::vector<Case> cases = {
      {{0, 40, 0}, 100, {0, 15, 0}},  // the big one's plane, straight below
      {{0, -4, 0}, 100, {0, -5, 0}},  // the small one is nearer vertically
      {{150, 50, -200}, 100, {150, 40, -200}},
      {{299, 0, 290}, 0.5f, {}},  // beside the big one and too far from its edge
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    const bool found = NavMesh::SamplePosition(c.point, hit, c.maxDistance);
    // A reach below 1 marks the case that must miss; its expected point is not read. At z 290 the
    // large triangle ends at x 5, far from x 299.
    if (c.maxDistance < 1.0f) {
      EXPECT_FALSE(found);
      continue;
    }
    ASSERT_TRUE(found) << c.point.x << "," << c.point.z;
    EXPECT_TRUE(VectorsNear(hit.position, c.expected)) << c.point.x << "," << c.point.z;
  }
}

TEST_F(PathTest, BadTriangleIndicesAreReportedAndLeftOut) {
  engine::GameObject& o = engine().CreateObject("Level");
  engine::GameObject& floor = engine().CreateObject("Floor", &o);
  floor.SetActive(false);
  auto& s = floor.AddComponent<engine::NavMeshSurface>();
  s.vertices = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
  // Seven indices for four vertices: 0 1 2 is good, 0 2 7 names a vertex that does not exist, and
  // the last 3 has no partners.
  s.triangles = {0, 1, 2, 0, 2, 7, 3};
  std::vector<std::string> errors;
  engine().log().AddListener([&](engine::LogLevel level, const std::string& text) {
    if (level == engine::LogLevel::Error) errors.push_back(text);
  });
  // The surface joins here, so the listener has to be in place already to catch the errors.
  floor.SetActive(true);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'Level/Floor'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("not a multiple of 3"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("triangles[5] is 7"), std::string::npos) << errors[1];
  EXPECT_EQ(world().mesh().triangleCount(), 1u) << "the good triangle stays";
}

// The triangles of the given squares of the ground grid, at height 0.
std::vector<std::array<Vector3, 3>> Squares(const std::vector<Cell>& cells) {
  std::vector<std::array<Vector3, 3>> out;
  for (auto [i, j] : cells) {
    const auto at = [](int x, int z) {
      return Vector3(2.0f * static_cast<float>(x), 0.0f, 2.0f * static_cast<float>(z));
    };
    // Split along the same diagonal as in Ground: square {1, 0} gives (2, 0), (4, 0), (4, 2) and
    // (2, 0), (4, 2), (2, 2) in x and z.
    out.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
    out.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
  }
  return out;
}

// One mesh answers many searches in turn, and is built again in between: each answer must be
// the one a mesh built afresh for that search gives, whatever the searches before it reached.
TEST(PathSearchTest, ASearchAnswersAsOnAFreshMeshWhateverCameBefore) {
  // A ring with an island, and the same number of squares laid out as a comb.
  const std::vector<Cell> ring = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {3, 1},
                                  {0, 2}, {1, 2}, {2, 2}, {3, 2}, {6, 6}, {7, 6}};
  // Both layouts have 12 squares and so 24 triangles. Search state left over from one would fit
  // the other in size, so only wrong answers could give it away.
  const std::vector<Cell> comb = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1},
                                  {2, 1}, {4, 1}, {0, 2}, {2, 2}, {4, 2}, {4, 3}};
  struct Query {
    const std::vector<Cell>* cells;
    Vector3 start;
    Vector3 end;
  };
  const std::vector<Query> queries = {
      {&ring, {1, 0, 1}, {7, 0, 5}},    // around the ring
      {&ring, {7, 0, 5}, {1, 0, 1}},    // back again
      {&ring, {1, 0, 1}, {15, 0, 13}},  // to the island: partial
      {&ring, {3, 0, 5}, {5, 0, 1}},    // after a search that reached every square
      {&ring, {1, 0, 1}, {1.5f, 0, 1.2f}},
      {&comb, {1, 0, 5}, {9, 0, 7}},  // built again with as many triangles
      {&comb, {5, 0, 5}, {1, 0, 5}},
      {&ring, {7, 0, 1}, {1, 0, 5}},
  };
  engine::NavMeshData reused;
  const std::vector<Cell>* built = nullptr;
  for (std::size_t i = 0; i < queries.size(); ++i) {
    const Query& q = queries[i];
    // Rebuilding only when the layout changes lets the first five queries run on one build, each
    // after whatever the earlier ones left behind.
    if (built != q.cells) {
      reused.Build(Squares(*q.cells));
      built = q.cells;
    }
    engine::NavMeshData fresh;
    fresh.Build(Squares(*q.cells));
    const auto want = fresh.FindPath(q.start, q.end, 2.0f);
    const auto got = reused.FindPath(q.start, q.end, 2.0f);
    // Compared exactly, without a tolerance, since both meshes get the same triangles and the same
    // query.
    EXPECT_EQ(got.status, want.status) << "query " << i;
    EXPECT_EQ(got.corners, want.corners) << "query " << i;
    EXPECT_EQ(got.target, want.target) << "query " << i;
    // Guards against an empty agreement, where both meshes find nothing.
    EXPECT_NE(want.status, NavMeshPathStatus::PathInvalid) << "query " << i;
  }
}

}  // namespace
}  // namespace navtest
