#include <gtest/gtest.h>

#include <optional>
#include <vector>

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
