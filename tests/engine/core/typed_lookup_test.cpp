#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

using namespace enginetest;
using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::GameObject;
using engine::SphereCollider;

namespace {

class TypedLookupTest : public EngineFixture {};

// Typed lookups remember per class whether it is the asked type: the answers must stay right
// for a base asked through each derived class, for a class that is not the type, and when asked
// again, const or not.
TEST_F(TypedLookupTest, BaseAndDerivedAnswersHoldWhenAskedAgain) {
  StartEmpty();
  GameObject& o = engine().CreateObject("O");
  SphereCollider& sphere = o.AddComponent<SphereCollider>();
  BoxCollider& box = o.AddComponent<BoxCollider>();
  GameObject& child = engine().CreateObject("C", &o);
  CapsuleCollider& capsule = child.AddComponent<CapsuleCollider>();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(o.GetComponent<Collider>(), &sphere);
    EXPECT_EQ(o.GetComponent<const Collider>(), &sphere);
    EXPECT_EQ(o.GetComponent<BoxCollider>(), &box);
    EXPECT_EQ(o.GetComponent<CapsuleCollider>(), nullptr);
    EXPECT_EQ(o.GetComponents<Collider>().size(), 2u);
    EXPECT_EQ(child.GetComponent<SphereCollider>(), nullptr);
    EXPECT_EQ(child.GetComponent<Collider>(), &capsule);
    EXPECT_EQ(o.GetComponentInChildren<CapsuleCollider>(), &capsule);
    EXPECT_EQ(child.GetComponentInParent<BoxCollider>(), &box);
    EXPECT_EQ(o.GetComponentsInChildren<Collider>().size(), 3u);
  }
}

}  // namespace
