#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/navigation/nav_mesh_ground.h"
#include "navigation/navigation_fixture.h"

namespace {

using engine::Vector3;

class GroundHeightTest : public navtest::NavigationFixture {
 protected:
  // A flat square deck at `height` over x0..x1, z 0..2.
  engine::NavMeshSurface& Deck(float x0, float x1, float height) {
    engine::GameObject& o = engine().CreateObject("Deck");
    o.SetActive(false);
    auto& s = o.AddComponent<engine::NavMeshSurface>();
    s.vertices = {{x0, height, 0}, {x0, height, 2}, {x1, height, 2}, {x1, height, 0}};
    s.triangles = {0, 1, 2, 0, 2, 3};
    o.SetActive(true);
    return s;
  }
};

TEST_F(GroundHeightTest, AnswersWhatSamplePositionFindsStraightBelowOrAbove) {
  // Ground squares over 0..24 in x (across several grid buckets), a raised deck over x 4..8.
  std::vector<navtest::Cell> cells;
  for (int i = 0; i < 12; ++i) cells.push_back({i, 0});
  Ground(cells);
  Deck(4, 8, 3);
  struct Case {
    Vector3 point;
    float reach;
    std::optional<float> height;
  };
  const std::vector<Case> cases = {
      {{1, 0.5f, 1}, 2.0f, 0.0f},    // on the ground
      {{5, 2.0f, 1}, 2.0f, 3.0f},    // under the deck, nearer to it than to the ground
      {{5, 1.0f, 1}, 2.0f, 0.0f},    // nearer the ground
      {{20, 9.0f, 1}, 2.0f, {}},     // too high above
      {{10, 0.0f, 2}, 2.0f, 0.0f},   // on the far border of the strip
      {{10, 0.0f, 2.5f}, 2.0f, {}},  // beside it: nothing straight below
      {{-3, 0.0f, 1}, 50.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
    const std::optional<float> h = world().GroundHeight(c.point, c.reach);
    ASSERT_EQ(h.has_value(), c.height.has_value());
    if (h) {
      EXPECT_NEAR(*h, *c.height, 1e-4f);
      engine::NavMeshHit hit;
      ASSERT_TRUE(world().SamplePosition(c.point, hit, c.reach));
      EXPECT_NEAR(hit.position.y, *h, 1e-4f);
    }
  }
}

// The grid must answer as a pass over every triangle would (the nearest height within reach,
// the earlier triangle on ties), however the triangles are spread: close together, in two
// clusters far apart, or with one very far off.
TEST(GroundGridTest, AnswersAsAPassOverEveryTriangleForAnySpread) {
  using Tri = std::array<Vector3, 3>;
  const auto square = [](float x, float z, float size, float y) {
    return std::vector<Tri>{
        {Vector3(x, y, z), Vector3(x + size, y, z), Vector3(x + size, y, z + size)},
        {Vector3(x, y, z), Vector3(x + size, y, z + size), Vector3(x, y, z + size)}};
  };
  const auto join = [](std::vector<std::vector<Tri>> parts) {
    std::vector<Tri> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  const std::vector<std::pair<const char*, std::vector<Tri>>> layouts = {
      {"close", join({square(0, 0, 25, 0), square(5, 5, 10, 2), square(30, -12, 7, 1)})},
      {"two clusters", join({square(0, 0, 25, 0), square(5, 5, 10, 2), square(90000, 40000, 30, 4),
                             square(90010, 40010, 5, 5)})},
      {"one far off", join({square(0, 0, 25, 0), square(-3e12f, 1e12f, 1e6f, 7)})},
  };
  const std::vector<Vector3> points = {
      {1, 0.5f, 1},         {6, 1.5f, 6},      {6, 0.9f, 6},       {25, 0, 25},
      {30, 1, -12},         {33, 1, -6},       {90005, 4, 40005},  {90012, 5, 40012},
      {90012, 4.4f, 40012}, {90031, 4, 40001}, {-3e12f, 7, 1e12f}, {-50, 0, -50},
      {1e9f, 0, 1e9f},
  };
  for (const auto& [label, triangles] : layouts) {
    SCOPED_TRACE(label);
    engine::NavMeshGround grid;
    grid.Build(triangles);
    for (const Vector3& p : points) {
      for (const float reach : {0.5f, 3.0f, 50.0f}) {
        std::optional<float> want;
        float wantDistance = 0.0f;
        for (const Tri& t : triangles) {
          // Only a triangle whose shadow's box holds the point can be below or above it (far
          // from a triangle, its plane's test is lost in rounding).
          const auto inside = [&](float v, float a, float b, float c) {
            return v >= std::min({a, b, c}) - 1e-3f && v <= std::max({a, b, c}) + 1e-3f;
          };
          if (!inside(p.x, t[0].x, t[1].x, t[2].x) || !inside(p.z, t[0].z, t[1].z, t[2].z)) {
            continue;
          }
          const auto h = engine::TriangleHeightAt(p, t[0], t[1], t[2]);
          if (!h || std::fabs(p.y - *h) > reach) continue;
          if (!want || std::fabs(p.y - *h) < wantDistance) {
            want = h;
            wantDistance = std::fabs(p.y - *h);
          }
        }
        EXPECT_EQ(grid.HeightAt(p, reach), want) << p.x << "," << p.y << "," << p.z << " " << reach;
      }
    }
  }
}

TEST_F(GroundHeightTest, FollowsSurfacesThatComeAndGo) {
  auto& deck = Deck(0, 2, 5);
  EXPECT_TRUE(world().GroundHeight({1, 5, 1}, 1.0f).has_value());
  deck.gameObject().SetActive(false);
  EXPECT_FALSE(world().GroundHeight({1, 5, 1}, 1.0f).has_value());
}

// A scene loaded in place of another tears the old one down without disable steps: the world
// must notice its surfaces are gone at the next query, and a later surface must still count.
class SurfaceTeardownTest : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterNavigationComponents(engine::Registry::Global());
    Start({{"a", R"({"name": "A"})"}, {"b", R"({"name": "B"})"}});
  }
  engine::NavMeshWorld& world() { return engine().State<engine::NavMeshWorld>(); }
  void Deck(float height) {
    engine::GameObject& o = engine().CreateObject("Deck");
    o.SetActive(false);
    auto& s = o.AddComponent<engine::NavMeshSurface>();
    s.vertices = {{0, height, 0}, {0, height, 2}, {2, height, 2}, {2, height, 0}};
    s.triangles = {0, 1, 2, 0, 2, 3};
    o.SetActive(true);
  }
};

TEST_F(SurfaceTeardownTest, SurfacesTornDownWithTheirSceneLeaveTheGround) {
  Deck(5);
  ASSERT_TRUE(world().GroundHeight({1, 5, 1}, 1.0f).has_value());
  engine().scenes().LoadSceneNow(1);
  EXPECT_FALSE(world().GroundHeight({1, 5, 1}, 1.0f).has_value());
  Deck(3);
  const auto h = world().GroundHeight({1, 3, 1}, 1.0f);
  ASSERT_TRUE(h.has_value());
  EXPECT_FLOAT_EQ(*h, 3.0f);
  EXPECT_FALSE(world().GroundHeight({1, 5, 1}, 1.0f).has_value());
}

}  // namespace
