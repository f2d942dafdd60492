/*
 * Tests line and overlap queries against solids: the nearest hit and its data, the layer and
 * trigger filters, the lists of all hits, and a hit that outlives its collider. RaycastTest builds
 * one shared scene with the ball in front of the wall on the +Z line, so the name of the object
 * hit tells which solids counted. The table cases run on that scene through RaycastCaseTest.
 * LineReachTest and LineTestFollowTest build their own solids, to check the ends of lines and that
 * kept values follow changes.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "math/math_assertions.h"
#include "physics/physics_fixture.h"

using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;
using engine::testing::VectorsNear;

namespace physicstest {
namespace {

// A wall, a ball in front of it, a turned crate, an upright pillar, a lying log turned to run
// along X, and a sphere stretched by its object's scale.
class RaycastTest : public PhysicsFixture {
 protected:
  // On the line from the origin along +Z the ball spans 4 to 6 and the wall 7 to 9, so a hit at 4
  // is the ball and one at 7 the wall.
  void SetUp() override {
    PhysicsFixture::SetUp();
    wall = &At("Wall", {0, 0, 8});  // joins first, behind the ball
    AddBox(*wall, {2, 2, 2});
    ball = &At("Ball", {0, 0, 5});
    ballCollider = &AddSphere(*ball, 1.0f);
    GameObject& crate = At("Crate", {5, 0, 0});
    // The turn points an edge of the crate down the X axis, so a ray beside the middle meets a
    // slanted face.
    crate.transform().SetRotation(engine::Quat::Euler(0, 45, 0));
    AddBox(crate, {2, 2, 2});
    AddCapsule(At("Pillar", {-5, 0, 0}), 0.5f, 3.0f, 1);
    GameObject& log = At("Log", {0, -5, 0});
    log.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
    // Direction 2 is local Z, which the quarter turn lays along world X; the log spans x from -2
    // to 2.
    AddCapsule(log, 0.5f, 4.0f, 2);
    GameObject& stretched = At("Stretched", {0, 5, 0});
    stretched.transform().SetLocalScale({1, 4, 1});
    AddSphere(stretched, 0.5f);
  }

  // Casts one ray and returns the name of the object hit, or an empty string on a miss, so a test
  // can state a filter and its outcome in one line. Left alone, the trigger choice follows the
  // global setting.
  std::string HitName(const Vector3& from, const Vector3& dir, float maxDistance = 100.0f,
                      int mask = Physics::DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    RaycastHit hit;
    if (!Physics::Raycast(from, dir, hit, maxDistance, mask, q)) return "";
    return hit.transform()->gameObject().name();
  }

  GameObject* wall = nullptr;
  GameObject* ball = nullptr;
  engine::SphereCollider* ballCollider = nullptr;
};

// distance and normal are compared only when a hit is expected.
struct RayCase {
  const char* label;
  Vector3 origin;
  Vector3 direction;
  float maxDistance;
  const char* hit;  // "" for a miss
  float distance;
  Vector3 normal;
};

class RaycastCaseTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCaseTest, HitsTheNearestSolidAtItsSurface) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance);
  ASSERT_EQ(found, std::string(c.hit) != "") << c.label;
  // A miss ends here, which also keeps the zero direction away from the division by its length
  // below.
  if (!found) return;
  EXPECT_EQ(hit.transform()->gameObject().name(), c.hit) << c.label;
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.label;
  EXPECT_TRUE(VectorsNear(hit.normal, c.normal, 1e-4f)) << c.label;
  // Distance is in world units whatever the length of direction: {0, 0, 10} still gives 4, not
  // 0.4.
  const Vector3 unit = c.direction / glm::length(c.direction);
  EXPECT_TRUE(VectorsNear(hit.point, c.origin + unit * c.distance, 1e-4f)) << c.label;
}

const float kInf = engine::Mathf::Infinity;
const float kHalf = std::sqrt(0.5f);

// The distances follow from the scene in SetUp. From the ball's centre the wall's face is 7 - 5 =
// 2 away. The crate is met at 5 - (1.414 - 0.5), about 4.086. The pillar's top is at y = 1.5, so 5
// - 1.5 = 3.5 below the start, and the log's tip at x = 2 is 3 from x = 5. The stretched sphere
// has radius 0.5 * 4 = 2, so its top at y = 7 is 3 below 10. Two misses lie just outside a limit:
// 3.9 ends before 4, and y = 1.01 passes over the ball and the wall, which both reach 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastCaseTest,
    ::testing::Values(
        RayCase{"sphere, nearer than the wall that joined first",
                {0, 0, 0},
                {0, 0, 1},
                kInf,
                "Ball",
                4,
                {0, 0, -1}},
        RayCase{"direction need not be unit", {0, 0, 0}, {0, 0, 10}, kInf, "Ball", 4, {0, 0, -1}},
        RayCase{
            "starting inside skips that solid", {0, 0, 5}, {0, 0, 1}, kInf, "Wall", 2, {0, 0, -1}},
        // The crate's face that looks along n = (-h, 0, h) is where n.(p - centre) = 1.
        RayCase{"turned box face",
                {0, 0, 0.5f},
                {1, 0, 0},
                kInf,
                "Crate",
                5 - (1 - 0.5f * kHalf) / kHalf,
                {-kHalf, 0, kHalf}},
        RayCase{"capsule side", {0, 0, 0}, {-1, 0, 0}, kInf, "Pillar", 4.5f, {1, 0, 0}},
        RayCase{
            "capsule cap, along its axis", {-5, 5, 0}, {0, -1, 0}, kInf, "Pillar", 3.5f, {0, 1, 0}},
        RayCase{"turned capsule side", {0, -5, -5}, {0, 0, 1}, kInf, "Log", 4.5f, {0, 0, -1}},
        RayCase{"turned capsule cap", {5, -5, 0}, {-1, 0, 0}, kInf, "Log", 3, {1, 0, 0}},
        RayCase{"radius scaled by the largest scale",
                {0, 10, 0},
                {0, -1, 0},
                kInf,
                "Stretched",
                3,
                {0, 1, 0}},
        RayCase{"nothing behind", {0, 0, 0}, {0, 0, -1}, kInf, "", 0, {}},
        RayCase{"too short", {0, 0, 0}, {0, 0, 1}, 3.9f, "", 0, {}},
        RayCase{"just beside the ball and the wall", {0, 1.01f, 0}, {0, 0, 1}, kInf, "", 0, {}},
        RayCase{"zero direction", {0, 0, 0}, {0, 0, 0}, kInf, "", 0, {}}),
    [](const auto& info) {
      std::string s = info.param.label;
      // Parameter names may hold only letters, digits and underscores, and must stay distinct
      // after this change. The cast is needed because isalnum is undefined for negative char
      // values.
      for (char& ch : s) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return s;
    });

// The ball is the nearer solid, so Wall as the answer shows that the ball was filtered out.
TEST_F(RaycastTest, LayerMaskSelectsWhatCounts) {
  LayerMask::SetLayerName(8, "Enemies");
  ball->SetLayer(LayerMask::NameToLayer("Enemies"));
  EXPECT_EQ(ball->layer(), 8);
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 100, LayerMask::GetMask("Enemies")), "Ball");
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 100, ~LayerMask::GetMask("Enemies")), "Wall");
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 100, 0), "");
  ball->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Wall") << "left out by default";
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers), "Ball");

  // An unknown name adds no bit: layers 0 and 4 give 1 + 16 = 17 with or without it.
  EXPECT_EQ(LayerMask::GetMask("Default", "Water", "NoSuchLayer"), (1 << 0) | (1 << 4));
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(LayerMask::LayerToName(1), "TransparentFX");
}

// Ignore and Collide in a query override the global setting; UseGlobal, the default of HitName,
// follows it. So once the setting is off the same trigger ball is passed over by a plain query,
// yet still hit with Collide.
TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryOrTheSettingSaysNo) {
  ballCollider->isTrigger = true;
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Ball");
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 100, ~0, QueryTriggerInteraction::Ignore), "Wall");
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Wall");
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}, 100, ~0, QueryTriggerInteraction::Collide), "Ball");
}

TEST_F(RaycastTest, OnlyCollidersInTheWorldAreHit) {
  ballCollider->SetEnabled(false);
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Wall");
  ballCollider->SetEnabled(true);
  wall->SetActive(false);
  // The start lies inside the ball, which spans 4 to 6 and is therefore skipped, so with the wall
  // inactive nothing is left to hit.
  EXPECT_EQ(HitName({0, 0, 5.5f}, {0, 0, 1}), "");
}

// The ball's surface is at 4, so an end at 3.9 falls short and one at 4.5 hits.
TEST_F(RaycastTest, LinecastStopsAtItsEnd) {
  RaycastHit hit;
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 3.9f}, hit));
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 4.5f}, hit));
  EXPECT_EQ(hit.collider.Get(), ballCollider);
  EXPECT_EQ(hit.transform(), &ball->transform());
  EXPECT_FLOAT_EQ(hit.distance, 4.0f);
}

// The wall joined first but comes second, so the order is by distance: 5 - 1 = 4 for the ball and
// 8 - 1 = 7 for the wall. A solid is listed once, where the ray enters it, and not again where it
// leaves.
TEST_F(RaycastTest, RaycastAllListsEveryEntryNearestFirst) {
  const std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].transform(), &ball->transform());
  EXPECT_FLOAT_EQ(hits[0].distance, 4.0f);
  EXPECT_EQ(hits[1].transform(), &wall->transform());
  EXPECT_FLOAT_EQ(hits[1].distance, 7.0f);
}

// The centre at 6.5 is half a unit from both the ball's end at 6 and the wall's face at 7, so a
// radius of 0.6 touches both and 0.4 neither.
TEST_F(RaycastTest, OverlapSphereListsTouchedCollidersInJoiningOrder) {
  std::vector<std::string> names;
  for (engine::Collider* c : Physics::OverlapSphere({0, 0, 6.5f}, 0.6f)) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Wall", "Ball"}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 6.5f}, 0.4f).empty());
}

// Line tests clear colliders whose boxes lie beyond the stretch a test can reach before the
// exact test; a line in any direction must still find a solid that lies within it, up to an
// end just past its surface, and never one just beyond its end.
class LineReachTest : public PhysicsFixture {};

TEST_F(LineReachTest, LinesInEveryDirectionReachSolidsUpToTheirEnds) {
  AddBox(At("Box", {0, 0, 0}), {2, 2, 2});
  AddSphere(At("Ball", {0, 0, 20}), 1.0f);
  std::vector<Vector3> directions;
  // Each axis line has zeros in two parts of its direction, which a box test that divides by the
  // direction has to cope with. The diagonals added below meet the box at an edge or a corner
  // instead.
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {1.0f, -1.0f}) {
      Vector3 d(0.0f);
      d[axis] = sign;
      directions.push_back(d);
    }
  }
  directions.push_back(glm::normalize(Vector3(1, 1, 0)));
  directions.push_back(glm::normalize(Vector3(-1, 0, -1)));
  directions.push_back(glm::normalize(Vector3(-1, -1, -1)));
  for (const Vector3& d : directions) {
    SCOPED_TRACE(testing::Message() << "towards " << d.x << " " << d.y << " " << d.z);
    // From 3 units out, against the box's face or corner region at the origin.
    const Vector3 start = -d * 3.0f;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast(start, Vector3(0.0f), hit));
    EXPECT_EQ(hit.transform()->gameObject().name(), "Box");
    // Taken from the hit because it differs by direction: 3 - 1 = 2 along an axis, 3 - sqrt(2),
    // about 1.59, towards an edge, and 3 - sqrt(3), about 1.27, towards a corner. The limits below
    // lie just past it and just short of it.
    const float entry = hit.distance;
    EXPECT_TRUE(Physics::Linecast(start, start + d * (entry + 1e-3f), hit)) << "ends just past";
    EXPECT_FALSE(Physics::Linecast(start, start + d * (entry - 1e-2f), hit)) << "ends short";
    EXPECT_EQ(Physics::RaycastAll(start, d, entry + 1e-3f).size(), 1u);
    EXPECT_TRUE(Physics::RaycastAll(start, d, entry - 1e-2f).empty());
    // Lines that stand still along two axes, beside the box's middle.
    const Vector3 aside = start + Vector3(0.5f, 0.5f, 0.5f) - d * glm::dot(Vector3(0.5f), d);
    EXPECT_TRUE(Physics::Raycast(aside, d, hit, 3.0f));
  }
  // A line from far away reaches the ball at its far end only.
  RaycastHit hit;
  // The start is already past the box, which ends at z = 1. The ball begins at 19, so 18.9 stops
  // short and 19.1 gets in.
  EXPECT_FALSE(Physics::Linecast({0, 0, 1.5f}, {0, 0, 18.9f}, hit));
  ASSERT_TRUE(Physics::Linecast({0, 0, 1.5f}, {0, 0, 19.1f}, hit));
  EXPECT_EQ(hit.transform()->gameObject().name(), "Ball");
  // Coming back from 40, the ball's far side at 21 is met first, 40 - 21 = 19 units along, and the
  // box lies behind it.
  ASSERT_TRUE(Physics::Linecast({0, 0, 40}, {0, 0, -40}, hit));
  EXPECT_EQ(hit.transform()->gameObject().name(), "Ball");
  EXPECT_NEAR(hit.distance, 19.0f, 1e-4f);
}

// Line tests read each collider's solid and box as kept from the last read; every change to
// what they are made of must show in the next test.
class LineTestFollowTest : public PhysicsFixture {};

TEST_F(LineTestFollowTest, LineTestsSeeEveryChangeToASolid) {
  struct Change {
    const char* what;
    std::function<void(GameObject&)> build;  // the collider on an object at the origin
    std::function<void(GameObject&)> apply;
    float after;  // the hit distance from z = -10 along +z afterwards; -1 for a miss
  };
  // Leaves triggers out of the query, so a collider that becomes one shows as a miss.
  const auto distance = [] {
    RaycastHit hit;
    const bool found =
        Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 100.0f, Physics::DefaultRaycastLayers,
                         QueryTriggerInteraction::Ignore);
    return found ? hit.distance : -1.0f;
  };
  const auto sphere = [&](GameObject& o) { AddSphere(o, 1.0f); };
  const auto box = [&](GameObject& o) { AddBox(o, {2, 2, 6}); };
  const auto capsule = [&](GameObject& o) { AddCapsule(o, 0.5f, 4.0f, 2); };
  // A distance is 10 plus the z of the solid's near end. Unchanged, the sphere gives 9, the box 7
  // and the capsule 8. The sphere scaled by 3 gives 10 - 3 = 7, and the box turned by 90 degrees
  // shows its half width of 1, so 9. Cases that read in between make a middle pose the kept one,
  // so the last change has to replace that and not the first pose. A capsule of radius 2.5 and
  // height 4 is shorter than it is wide and acts as a sphere: 10 - 2.5 = 7.5.
  const std::vector<Change> changes = {
      {"the object moves", sphere,
       [](GameObject& o) {
         o.transform().SetPosition({0, 0, 2});
       },
       11},
      {"the object grows", sphere,
       [](GameObject& o) {
         o.transform().SetLocalScale({3, 3, 3});
       },
       7},
      {"the parent moves", sphere,
       [&](GameObject& o) {
         GameObject& parent = At("Parent", {0, 0, 0});
         // The parent stands at the origin, so this moves nothing; only the parent's own move
         // shows, with the near end at -3 - 1 = -4.
         o.transform().SetParent(&parent.transform(), true);
         parent.transform().SetPosition({0, 0, -3});
       },
       6},
      {"the centre", sphere,
       [](GameObject& o) {
         o.GetComponent<engine::Collider>()->center = {0, 0, -1};
       },
       8},
      {"the radius", sphere,
       [](GameObject& o) { o.GetComponent<engine::SphereCollider>()->radius = 2; }, 8},
      {"the object's layer leaves the mask", sphere, [](GameObject& o) { o.SetLayer(2); }, -1},
      {"the collider becomes a trigger", sphere,
       [](GameObject& o) { o.GetComponent<engine::Collider>()->isTrigger = true; }, -1},
      {"the box's size", box,
       [](GameObject& o) {
         o.GetComponent<engine::BoxCollider>()->size = {2, 2, 10};
       },
       5},
      {"the box turns", box,
       [](GameObject& o) { o.transform().SetRotation(engine::Quat::Euler(0, 90, 0)); }, 9},
      {"the capsule's height", capsule,
       [](GameObject& o) { o.GetComponent<engine::CapsuleCollider>()->height = 6; }, 7},
      {"the capsule's direction", capsule,
       [](GameObject& o) { o.GetComponent<engine::CapsuleCollider>()->direction = 1; }, 9.5f},
      {"the sphere moves, is read, and moves again", sphere,
       [&](GameObject& o) {
         o.transform().SetPosition({0, 0, 2});
         EXPECT_NEAR(distance(), 11, 1e-4f);
         o.transform().SetPosition({0, 0, -2});
       },
       7},
      {"the sphere moves aside and grows, is read, and comes back", sphere,
       [&](GameObject& o) {
         o.transform().SetPosition({5, 0, 0});
         o.transform().SetLocalScale({2, 2, 2});
         // With radius 2 at x = 5 the sphere spans x from 3 to 7 and the ray passes by. Coming
         // back must show the new size as well as the place: 10 - 2 = 8.
         EXPECT_EQ(distance(), -1.0f);
         o.transform().SetPosition({0, 0, 0});
       },
       8},
      {"the box moves, is read, and turns", box,
       [&](GameObject& o) {
         o.transform().SetPosition({0, 0, 2});
         EXPECT_NEAR(distance(), 9, 1e-4f);
         // The half length along Z drops from 3 to 1 around z = 2, so the near face goes from -1
         // to 1 and the distance from 9 to 11.
         o.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
       },
       11},
      {"the sphere is set where it stands, is read, and moves", sphere,
       [&](GameObject& o) {
         o.transform().SetPosition({0, 0, 0});
         EXPECT_NEAR(distance(), 9, 1e-4f);
         o.transform().SetPosition({0, 0, 2});
       },
       11},
      {"the sphere moves, is read, and moves back to where it was built", sphere,
       [&](GameObject& o) {
         o.transform().SetPosition({0, 0, 2});
         EXPECT_NEAR(distance(), 11, 1e-4f);
         o.transform().SetPosition({0, 0, 0});
       },
       9},
      {"the box moves and turns, is read, and moves back", box,
       [&](GameObject& o) {
         o.transform().SetPositionAndRotation({0, 0, 2}, engine::Quat::Euler(0, 90, 0));
         EXPECT_NEAR(distance(), 11, 1e-4f);
         o.transform().SetPosition({0, 0, 0});
       },
       9},
      {"the box is set where it stands and turned in place", box,
       [&](GameObject& o) {
         o.transform().SetPosition({0, 0, 0});
         EXPECT_NEAR(distance(), 7, 1e-4f);
         o.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
       },
       9},
      {"the capsule's radius", capsule,
       [](GameObject& o) { o.GetComponent<engine::CapsuleCollider>()->radius = 2.5f; }, 7.5f},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    GameObject& target = At("Target", {0, 0, 0});
    c.build(target);
    ASSERT_GT(distance(), 0.0f) << "read once, so the solid is kept";
    c.apply(target);
    EXPECT_NEAR(distance(), c.after, 1e-4f);
    RaycastHit hit;
    EXPECT_EQ(Physics::Linecast({0, 0, -10}, {0, 0, 10}, hit, Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore),
              c.after >= 0)
        << "the widened box of the cheap check follows too";
    // Removed at once, so the next round's ray cannot meet this target. The parent made by one
    // case stays behind but has no collider.
    engine().DestroyNow(target);
  }
}

TEST_F(RaycastTest, HitKeptPastItsColliderReadsNull) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  engine().Destroy(*ball);
  // Destroy only queues the ball, so a frame has to run before the kept hit reads null.
  RunFrames(1);
  EXPECT_EQ(hit.collider.Get(), nullptr);
  EXPECT_EQ(hit.transform(), nullptr);
  EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Wall");
}

}  // namespace
}  // namespace physicstest
