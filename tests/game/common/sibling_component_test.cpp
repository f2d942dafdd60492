#include "game/common/sibling_component.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

using namespace enginetest;

namespace {

class SiblingComponentTest : public EngineFixture {};

// The kept component follows the object's components as they come and go.
TEST_F(SiblingComponentTest, FollowsComponentsAddedAndDestroyed) {
  StartEmpty();
  engine::GameObject& o = engine().CreateObject("O");
  engine::BoxCollider& owner = o.AddComponent<engine::BoxCollider>();
  game::SiblingComponent<engine::Rigidbody> body;
  EXPECT_EQ(body.Get(owner), nullptr);
  engine::Rigidbody& rb = o.AddComponent<engine::Rigidbody>();
  EXPECT_EQ(body.Get(owner), &rb);
  EXPECT_EQ(body.Get(owner), &rb);
  engine().Destroy(rb);  // queued: no longer found, though not yet freed
  EXPECT_EQ(body.Get(owner), nullptr);
  RunFrames(1);
  EXPECT_EQ(body.Get(owner), nullptr);
}

// A lookup whose answer changes while the structure stands is a stale reader: a checking build
// stops it at the read, naming the reader's place (not the wrapper's); release keeps the answer.
TEST_F(SiblingComponentTest, AStaleLookupIsCaughtWhereItIsRead) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  StartEmpty();
  engine::GameObject& a = engine().CreateObject("A");
  engine::GameObject& b = engine().CreateObject("B");
  engine::BoxCollider& boxA = a.AddComponent<engine::BoxCollider>();
  engine::BoxCollider& boxB = b.AddComponent<engine::BoxCollider>();
  game::StructureKept<engine::BoxCollider> kept;
  engine::BoxCollider* answer = &boxA;
  int looks = 0;
  const auto read = [&] {
    return kept.Get(engine(), [&] {
      ++looks;
      return answer;
    });
  };
  EXPECT_EQ(read(), &boxA);
  answer = &boxB;
  if constexpr (engine::kKeptCheck) {
    EXPECT_DEATH(read(), "kept value read at .*sibling_component_test\\.cpp:[0-9]+ .* is stale");
  } else {
    EXPECT_EQ(read(), &boxA);
    EXPECT_EQ(looks, 1);
  }
}

}  // namespace
