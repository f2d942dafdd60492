/*
 * Checks that a collider which is read after every change ends up with the same world shape and
 * bounds as one that goes through the same changes and is read once. A list of changes is applied
 * step by step to one kept object, and after each step a new object replays the list up to that
 * point for comparison. The changes add up, so their order matters: a scale or a centre set early
 * stays in force for the later steps. The whole run is repeated for two capsules, a box and a
 * sphere.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/math/quat.h"
#include "physics/physics_fixture.h"

using engine::GameObject;
using engine::Vector3;

namespace physicstest {
namespace {

// A collider keeps its solid from read to read and builds again only what a change touches (a
// new position, or a turn about a capsule's own axis, only moves it; a transform set to where
// it stands keeps it). Whatever the changes, the kept solid must be the one a collider reading
// the same transform for the first time builds, bit for bit.
class KeptSolidTest : public PhysicsFixture {
 protected:
  // Fields are compared whatever the kind, so even those a shape does not use must agree.
  // EXPECT_EQ on floats leaves no room for rounding: a solid that is updated in small steps and
  // drifts would fail.
  static void ExpectSame(const engine::Collider& kept, const engine::Collider& fresh) {
    const engine::Shape& a = kept.WorldShape();
    const engine::Shape& b = fresh.WorldShape();
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.center, b.center);
    EXPECT_EQ(a.rotation, b.rotation);
    EXPECT_EQ(a.halfExtents, b.halfExtents);
    EXPECT_EQ(a.axis, b.axis);
    EXPECT_EQ(a.halfSegment, b.halfSegment);
    EXPECT_EQ(a.radius, b.radius);
    EXPECT_EQ(kept.bounds().center, fresh.bounds().center);
    EXPECT_EQ(kept.bounds().extents, fresh.bounds().extents);
  }
};

TEST_F(KeptSolidTest, AKeptSolidIsTheOneBuiltAfresh) {
  using Apply = std::function<void(GameObject&)>;
  // Null for the box and the sphere, so the capsule changes below leave them with just the turn.
  const auto capsule = [](GameObject& o) -> engine::CapsuleCollider* {
    return o.GetComponent<engine::CapsuleCollider>();
  };
  const std::vector<std::pair<const char*, Apply>> changes = {
      {"a turn about the Y axis",
       [](GameObject& o) { o.transform().SetRotation(engine::Quat::Euler(0, 90, 0)); }},
      {"the turn taken back",
       [](GameObject& o) {
         o.transform().SetRotation({1, 0, 0, 0});
       }},
      {"the turn again",
       [](GameObject& o) { o.transform().SetRotation(engine::Quat::Euler(0, 90, 0)); }},
      {"another, with a move",
       [](GameObject& o) {
         o.transform().SetPositionAndRotation({1, 2, 3}, engine::Quat::Euler(0, 33, 0));
       }},
      {"the same place set again",
       [](GameObject& o) {
         o.transform().SetPosition({1, 2, 3});
       }},
      {"the same rotation set again",
       [](GameObject& o) { o.transform().SetLocalRotation(o.transform().localRotation()); }},
      {"a turn across the Y axis",
       [](GameObject& o) { o.transform().SetRotation(engine::Quat::Euler(90, 33, 0)); }},
      {"a turn about the Z axis after it",
       [](GameObject& o) {
         o.transform().Rotate({0, 0, 50});
       }},
      {"back to where it was built",
       [](GameObject& o) {
         // The placement equals that of the first build, but other solids have come in between, so
         // a match with the original pose must not bring back anything stale.
         o.transform().SetPositionAndRotation({0, 0, 0}, {1, 0, 0, 0});
       }},
      {"a scale and a turn about the Y axis",
       [](GameObject& o) {
         // For a capsule along Y the turn alone could keep the solid, so the scale set beside it
         // has to be noticed as well. The steps on the centre, size and direction pair a change
         // with a turn for the same reason.
         o.transform().SetLocalScale({1, 2, 1});
         o.transform().SetRotation(engine::Quat::Euler(0, 70, 0));
       }},
      {"the centre and a turn about the Y axis",
       [](GameObject& o) {
         o.GetComponent<engine::Collider>()->center = {0.25f, 0.5f, -1};
         o.transform().SetRotation(engine::Quat::Euler(0, 10, 0));
       }},
      {"the capsule's radius and height and a turn about the Y axis",
       [&](GameObject& o) {
         if (engine::CapsuleCollider* c = capsule(o)) {
           c->radius = 0.75f;
           c->height = 5;
         }
         o.transform().SetRotation(engine::Quat::Euler(0, 200, 0));
       }},
      {"the capsule's direction and a turn about the Y axis",
       [&](GameObject& o) {
         // Given the kinds below, 1 is Y and 2 is Z, so 0 lays both capsules along X. From here a
         // turn about Y swings them round instead of spinning them in place.
         if (engine::CapsuleCollider* c = capsule(o)) c->direction = 0;
         o.transform().SetRotation(engine::Quat::Euler(0, 15, 0));
       }},
      {"a turn about the X axis",
       [](GameObject& o) { o.transform().SetRotation(engine::Quat::Euler(40, 0, 0)); }},
      {"a parent that turns about the Y axis",
       [](GameObject& o) { o.transform().parent()->SetRotation(engine::Quat::Euler(0, 45, 0)); }},
      {"a move alone, keeping the rotation's axis",
       [](GameObject& o) {
         o.transform().SetPosition({2, 0, 1});
       }},
      {"a turn about the local Y axis after the move",
       [](GameObject& o) {
         o.transform().Rotate({0, 30, 0});
       }},
  };
  struct Kind {
    const char* name;
    // The lambdas spell out their reference return type because a deduced one would drop the
    // reference and return a collider by value.
    std::function<engine::Collider&(GameObject&)> add;
  };
  const std::vector<Kind> kinds = {
      {"capsule along Y",
       [&](GameObject& o) -> engine::Collider& {
         // With the centre off the axis of rotation, a turn about Y leaves the capsule's direction
         // alone but still carries its centre around the object.
         auto& c = AddCapsule(o, 0.5f, 3, 1);
         c.center = {0.5f, 0, 0};
         return c;
       }},
      {"capsule along Z",
       [&](GameObject& o) -> engine::Collider& { return AddCapsule(o, 0.5f, 3, 2); }},
      {"box",
       [&](GameObject& o) -> engine::Collider& {
         return AddBox(o, {1, 2, 3});
       }},
      {"sphere", [&](GameObject& o) -> engine::Collider& { return AddSphere(o, 1); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // The parent is there for the step that turns it: the object's own transform gets no call
    // then, yet its world rotation changes.
    GameObject& keptRig = At("KeptRig", {0, 0, 0});
    GameObject& keptObject = engine().CreateObject("Kept", &keptRig);
    engine::Collider& kept = kind.add(keptObject);
    // Without this read the first change would come before any solid existed, and the first
    // comparison would be between two new builds.
    ASSERT_GT(kept.bounds().extents.x, 0.0f) << "read once, so the solid is kept";
    for (std::size_t n = 0; n < changes.size(); ++n) {
      SCOPED_TRACE(changes[n].first);
      changes[n].second(keptObject);
      // The same changes from the start, read only at the end.
      GameObject& freshRig = At("FreshRig", {0, 0, 0});
      // A new rig for each round, since the replay can turn the parent too and a reused one would
      // start out turned.
      GameObject& freshObject = engine().CreateObject("Fresh", &freshRig);
      engine::Collider& fresh = kind.add(freshObject);
      // Replays from the first change up to and including n: for n = 3 that is four changes.
      for (std::size_t k = 0; k <= n; ++k) changes[k].second(freshObject);
      ExpectSame(kept, fresh);
      engine().DestroyNow(freshRig);
    }
    engine().DestroyNow(keptRig);
  }
}

}  // namespace
}  // namespace physicstest
