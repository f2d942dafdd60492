/*
 * Checks that positions, rotations and scales combine correctly through parents and stay correct
 * when anything above or at an object changes. Many tests read a world value, change something and
 * read again, because a value computed earlier must not outlive the change. The world version is
 * checked alongside, as the sign of whether a transform was affected. Later tests compare results
 * bit for bit, then cover child order, lookups by path and type, and copies made from templates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/math/quat.h"

using namespace enginetest;
using engine::GameObject;

namespace {

// The tolerance absorbs the rounding of rotations, whose sines and cosines rarely come out as
// exact zeros and ones. Tests that need exact equality use SameBits instead.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, WorldPoseComposesThroughParentsAndRoundTrips) {
  StartEmpty();
  GameObject& p = engine().CreateObject("P");
  p.transform().SetLocalPosition({10, 0, 0});
  p.transform().SetLocalRotation(engine::Quat::Euler(0, 90, 0));
  p.transform().SetLocalScale({2, 2, 2});
  GameObject& c = engine().CreateObject("C", &p);
  c.transform().SetLocalPosition({0, 0, 1});
  // Forward of a parent turned 90 degrees is +X; the parent's scale doubles the offset.
  ExpectNear(c.transform().position(), {12, 0, 0});
  ExpectNear(c.transform().forward(), {1, 0, 0});
  // A world position is turned back into a local one: the point lies 4 above the parent, the turn
  // about Y leaves that direction alone, and the parent's scale of 2 halves it to 2.
  c.transform().SetPosition({10, 4, 0});
  ExpectNear(c.transform().localPosition(), {0, 2, 0});
  ExpectNear(p.transform().InverseTransformPoint(p.transform().TransformPoint({1, 2, 3})),
             {1, 2, 3});
  // The target lies 5 along +Z from C, so forward must be +Z in world space even though the parent
  // is turned by 90 degrees.
  c.transform().LookAt({10, 4, 5});
  ExpectNear(c.transform().forward(), {0, 0, 1});
}

TEST_F(TransformTest, WorldValuesReadEarlierFollowEveryLaterChange) {
  StartEmpty();
  GameObject& a = engine().CreateObject("A");
  GameObject& b = engine().CreateObject("B");
  b.transform().SetLocalPosition({0, 5, 0});
  GameObject& c = engine().CreateObject("C", &a);
  c.transform().SetLocalPosition({1, 0, 0});
  struct Step {
    const char* what;
    std::function<void()> change;
    glm::vec3 expected;  // the grandchild's world position after it
  };
  // The steps build on each other, so their order matters. A at x = 3 plus C's local x of 1 gives
  // 4. The turn then swings that offset to -Z, and the scale doubles it to -2.
  const std::vector<Step> steps = {
      {"parent moved",
       [&] {
         a.transform().SetPosition({3, 0, 0});
       },
       {4, 0, 0}},
      {"parent turned",
       [&] {
         a.transform().Rotate({0, 90, 0});
       },
       {3, 0, -1}},
      {"parent scaled",
       [&] {
         a.transform().SetLocalScale({2, 2, 2});
       },
       {3, 0, -2}},
      {"moved under another parent, local kept",
       [&] { c.transform().SetParent(&b.transform(), false); },
       {1, 5, 0}},
      {"new parent moved",
       [&] {
         // C now hangs below B with its local (1, 0, 0) kept, so raising B from 5 to 6 raises C by
         // the same amount.
         b.transform().Translate({0, 1, 0});
       },
       {1, 6, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    (void)c.transform().position();  // read before the change
    // The read just before leaves C with computed world values. A change that failed to mark them
    // stale would show the previous step's position here.
    s.change();
    ExpectNear(c.transform().position(), s.expected);
  }
}

TEST_F(TransformTest, AChangeReachesEveryDescendantAndOnlyThem) {
  StartEmpty();
  GameObject& root = engine().CreateObject("Root");
  GameObject& mid = engine().CreateObject("Mid", &root);
  GameObject& leaf = engine().CreateObject("Leaf", &mid);
  GameObject& sibling = engine().CreateObject("Sibling", &root);
  GameObject& other = engine().CreateObject("Other");
  mid.transform().SetLocalPosition({0, 1, 0});
  leaf.transform().SetLocalPosition({0, 0, 1});
  // Only the leaf is read, so the sibling is still stale when the root moves.
  ExpectNear(leaf.transform().position(), {0, 1, 1});
  // Leaf was read and Sibling was not, so the change passes through one branch that is up to date
  // and one that is already stale. Both must end up 5 further along X.
  root.transform().SetPosition({5, 0, 0});
  ExpectNear(sibling.transform().position(), {5, 0, 0});
  ExpectNear(leaf.transform().position(), {5, 1, 1});
  // A second change before any read, then one below a stale transform.
  root.transform().SetPosition({6, 0, 0});
  mid.transform().SetLocalPosition({0, 2, 0});
  // Root gives x = 6, Mid gives y = 2 and Leaf gives z = 1. Mid was already stale when its own
  // position changed, and that second change must not be lost.
  ExpectNear(leaf.transform().position(), {6, 2, 1});

  // Taken after a read, when Leaf is up to date. Moving an unrelated root or a sibling must leave
  // this number alone, while turning Leaf's parent must change it.
  const uint32_t leafVersion = leaf.transform().worldVersion();
  other.transform().SetPosition({1, 1, 1});
  sibling.transform().SetLocalPosition({3, 3, 3});
  EXPECT_EQ(leaf.transform().worldVersion(), leafVersion);
  mid.transform().Rotate({0, 90, 0});
  EXPECT_NE(leaf.transform().worldVersion(), leafVersion);
  // Mid's turn swings Leaf's offset from +Z to +X, so x goes from 6 to 7 and z from 1 to 0.
  ExpectNear(leaf.transform().position(), {7, 2, 0});
}

// A change of one local value leaves the object's other world values as they were, and moves
// everything below it.
TEST_F(TransformTest, EachLocalChangeMovesWhatDependsOnIt) {
  StartEmpty();
  GameObject& p = engine().CreateObject("P");
  GameObject& o = engine().CreateObject("O", &p);
  GameObject& c = engine().CreateObject("C", &o);
  p.transform().SetLocalPosition({10, 0, 0});
  o.transform().SetLocalPosition({0, 0, 2});
  c.transform().SetLocalPosition({0, 0, 1});
  ExpectNear(c.transform().position(), {10, 0, 3});

  // O turns in place and stays at (10, 0, 2), while C's offset of 1 swings from +Z to +X and puts
  // it at x = 11.
  o.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
  ExpectNear(o.transform().position(), {10, 0, 2});
  ExpectNear(o.transform().forward(), {1, 0, 0});
  ExpectNear(c.transform().position(), {11, 0, 2});

  o.transform().SetPosition({0, 5, 0});
  ExpectNear(o.transform().forward(), {1, 0, 0});
  ExpectNear(c.transform().position(), {1, 5, 0});

  // O keeps its position and C's offset of 1 grows to 3, still along +X because O is still turned.
  o.transform().SetLocalScale({3, 3, 3});
  ExpectNear(o.transform().position(), {0, 5, 0});
  ExpectNear(o.transform().lossyScale(), {3, 3, 3});
  ExpectNear(c.transform().position(), {3, 5, 0});

  // Two parts changed before any read, then the parent: all three follow.
  o.transform().SetLocalPosition({0, 0, 0});
  // O's scale of 3 is still in force, so with the parent's new scale of 2 the child's offset of 1
  // becomes 6 along +Z.
  o.transform().SetLocalRotation(engine::Quat::identity);
  p.transform().SetLocalScale({2, 2, 2});
  ExpectNear(o.transform().position(), {10, 0, 0});
  ExpectNear(o.transform().forward(), {0, 0, 1});
  ExpectNear(c.transform().position(), {10, 0, 6});
}

// Stricter than ==: it tells 0.0 from -0.0 and shows a difference in the last bit, which a
// tolerance would hide.
bool SameBits(const glm::vec3& a, const glm::vec3& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
// The four numbers are compared as stored, so a quaternion and its negative count as different
// although they describe the same rotation.
bool SameBits(const glm::quat& a, const glm::quat& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// A combined write gives, bit for bit, what the separate writes it stands for give, from every
// starting state of the world values; the values it leaves computed follow later changes of the
// parent, and everything below it sees the change.
TEST_F(TransformTest, CombinedWritesMatchTheSeparateWritesTheyStandFor) {
  StartEmpty();
  struct Case {
    const char* what;
    bool parented;
    // The parent pointer is null in the cases that are not parented, so just the parented case may
    // use it. Running the step on both twins gives them the same starting state.
    std::function<void(GameObject* parent, GameObject& o)> before;  // run on both twins
  };
  const std::vector<Case> cases = {
      {"a root, read before", false,
       [](GameObject*, GameObject& o) { (void)o.transform().position(); }},
      {"a root, its position stale", false,
       [](GameObject*, GameObject& o) {
         o.transform().SetLocalPosition({1.5f, 0.25f, -3});
       }},
      {"under a parent, read before", true,
       [](GameObject*, GameObject& o) { (void)o.transform().position(); }},
      {"under a parent, its position stale", true,
       [](GameObject*, GameObject& o) {
         (void)o.transform().rotation();
         o.transform().SetLocalPosition({0.5f, 1, 2.75f});
       }},
      {"under a parent that moved and grew", true,
       [](GameObject* parent, GameObject&) {
         parent->transform().SetLocalScale({1.5f, 0.75f, 2});
         parent->transform().Translate({0.1f, 0, -0.3f});
       }},
  };
  // The angle and the time step have no exact binary form, so a combined write that rounds in
  // another order can show up in the last bits.
  const glm::quat turn = engine::Quat::YawRotation(123.456f);
  const float speed = 1.7f;
  const float dt = 1.0f / 60.0f;
  struct Write {
    const char* what;
    std::function<void(engine::Transform&)> combined;
    std::function<void(engine::Transform&)> separate;
  };
  const std::vector<Write> writes = {
      {"TurnAndStep", [&](engine::Transform& t) { t.TurnAndStep(turn, speed, dt); },
       [&](engine::Transform& t) {
         t.SetRotation(turn);
         // The rotation is written first, so forward() is already the new heading. Multiplying by
         // speed and then by dt is part of the expected result, since another grouping can round
         // differently.
         t.SetPosition(t.position() + t.forward() * speed * dt);
       }},
      {"SetPositionAndRotation",
       [&](engine::Transform& t) {
         t.SetPositionAndRotation({3.25f, -1, 7}, turn);
       },
       [&](engine::Transform& t) {
         t.SetPosition({3.25f, -1, 7});
         t.SetRotation(turn);
       }},
  };
  for (const Write& w : writes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.what) + ", " + c.what);
      // Stays null for a root case, and CreateObject then makes the twin a root. Otherwise each
      // twin gets a parent of its own, so writing to one cannot disturb the other.
      GameObject* parents[2] = {nullptr, nullptr};
      GameObject* twins[2];
      for (int i = 0; i < 2; ++i) {
        if (c.parented) {
          parents[i] = &engine().CreateObject("P");
          parents[i]->transform().SetLocalPosition({10, 2, -4});
          parents[i]->transform().SetLocalRotation(engine::Quat::Euler(10, 33, -5));
          parents[i]->transform().SetLocalScale({2, 1, 0.5f});
        }
        twins[i] = &engine().CreateObject("O", parents[i]);
        twins[i]->transform().SetLocalPosition({1, 0, 3});
        twins[i]->transform().SetLocalRotation(engine::Quat::Euler(0, 71, 0));
        engine().CreateObject("Child", twins[i]).transform().SetLocalPosition({0, 0, 1});
        // Runs last, because the position, rotation and scale set above would otherwise undo the
        // state the case asks for.
        c.before(parents[i], *twins[i]);
      }
      engine::Transform& one = twins[0]->transform();
      engine::Transform& two = twins[1]->transform();
      // Reading the child also leaves its world position computed, so the check after the write
      // shows that the change reached it. The other twin's child is read too, to keep both in the
      // same state.
      const glm::vec3 childWas = one.GetChild(0).position();
      (void)two.GetChild(0).position();
      const uint32_t versionWas = one.worldVersion();

      w.combined(one);
      w.separate(two);

      EXPECT_TRUE(SameBits(one.localRotation(), two.localRotation()));
      EXPECT_TRUE(SameBits(one.localPosition(), two.localPosition()));
      EXPECT_TRUE(SameBits(one.rotation(), two.rotation()));
      EXPECT_TRUE(SameBits(one.position(), two.position()));
      EXPECT_TRUE(SameBits(one.lossyScale(), two.lossyScale()));
      EXPECT_NE(one.worldVersion(), versionWas);
      EXPECT_FALSE(SameBits(one.GetChild(0).position(), childWas));
      EXPECT_TRUE(SameBits(one.GetChild(0).position(), two.GetChild(0).position()));
      if (c.parented) {
        // The values left computed are not kept past a change of the parent.
        for (GameObject* p : parents) p->transform().Rotate({0, 90, 0});
        EXPECT_TRUE(SameBits(one.position(), two.position()));
        EXPECT_TRUE(SameBits(one.rotation(), two.rotation()));
      }
      // Destroying a parent takes its twin and the child along, so a root case names the twins
      // themselves. Both choices are arrays of two pointers, which lets the loop walk whichever is
      // picked.
      for (GameObject* o : c.parented ? parents : twins) engine().DestroyNow(*o);
    }
  }
}

// A write that leaves the local value as it was keeps the version and everything below as it
// was; a write that differs in any bit, even only in the sign of a zero, is a change that
// reaches the children.
TEST_F(TransformTest, AWriteOfTheHeldValueKeepsTheVersionAndAnyOtherBitIsAChange) {
  StartEmpty();
  GameObject& p = engine().CreateObject("P");
  p.transform().SetLocalPosition({1, 2, 3});
  p.transform().SetLocalRotation(engine::Quat::Euler(0, 30, 0));
  GameObject& o = engine().CreateObject("O", &p);
  GameObject& c = engine().CreateObject("C", &o);
  c.transform().SetLocalPosition({0, 0, 1});
  const glm::quat turned = engine::Quat::Euler(0, 75, 0);
  struct Case {
    const char* what;
    std::function<void(engine::Transform&)> write;
    std::function<void(engine::Transform&)> other;  // differs from write in some bit
    glm::vec3 childAfterOther;
  };
  // The cases run in order on the same object, and the rotation case relies on the position (1, 2,
  // 6) left by the first. In the first case O still has its parent's 30 degree turn, so the
  // child's offset of 1 becomes 0.5 along X and about 0.866 along Z.
  const std::vector<Case> cases = {
      {"position",
       [](engine::Transform& t) {
         t.SetPosition({1, 2, 5});
       },
       [](engine::Transform& t) {
         t.SetPosition({1, 2, 6});
       },
       {1.5f, 2, 6 + 0.8660254f}},
      {"rotation",
       [&](engine::Transform& t) { t.SetRotation(turned); },
       [](engine::Transform& t) { t.SetRotation(engine::Quat::Euler(0, 90, 0)); },
       {2, 2, 6}},
      {"position and rotation",
       [&](engine::Transform& t) {
         t.SetPositionAndRotation({1, 2, 5}, turned);
       },
       [](engine::Transform& t) {
         t.SetPositionAndRotation({1, 2, 5}, engine::Quat::identity);
       },
       {1, 2, 6}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    engine::Transform& t = o.transform();
    k.write(t);
    // Read before the version is taken, so that the object and its child are up to date when the
    // same write is repeated.
    const glm::vec3 child = c.transform().position();
    const uint32_t version = t.worldVersion();
    // The setters take world values while O sits under a turned parent. Converting the same input
    // must give the same local bits again, or the repeat would count as a change.
    k.write(t);
    EXPECT_EQ(t.worldVersion(), version);
    EXPECT_TRUE(SameBits(c.transform().position(), child));
    k.other(t);
    EXPECT_NE(t.worldVersion(), version);
    ExpectNear(c.transform().position(), k.childAfterOther);
  }
  // Only the sign of a zero differs: the local value takes it.
  engine::Transform& root = p.transform();
  root.SetPosition({0.0f, 2, 3});
  (void)c.transform().position();
  const uint32_t version = root.worldVersion();
  // 0.0 == -0.0 is true, so a plain comparison of values would treat this write as a repeat and
  // leave the old sign in place.
  root.SetPosition({-0.0f, 2, 3});
  EXPECT_NE(root.worldVersion(), version);
  EXPECT_TRUE(std::signbit(root.localPosition().x));
  // A kept write leaves the chain below as it was: a later change of the parent still reaches
  // the child.
  const glm::vec3 before = c.transform().position();
  root.SetPosition({-0.0f, 2, 3});
  // X goes from zero to 10 with the rest unchanged, so the child must move by exactly that much
  // along X.
  root.SetLocalPosition({10, 2, 3});
  ExpectNear(c.transform().position(), before + glm::vec3(10, 0, 0));
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndPathsFindThem) {
  StartEmpty();
  GameObject& root = engine().CreateObject("Root");
  GameObject& a = engine().CreateObject("A", &root);
  engine().CreateObject("B", &root);
  GameObject& deep = engine().CreateObject("Deep", &a);
  deep.SetActive(false);
  // Path lookups reach Deep although it is inactive, unlike the lookup by name below.
  EXPECT_EQ(root.transform().Find("A/Deep"), &deep.transform());
  EXPECT_EQ(engine().FindByPath("Root/A/Deep"), &deep);
  EXPECT_EQ(engine().Find("Deep"), nullptr) << "Find by name skips inactive objects";
  EXPECT_EQ(engine().Find("B"), &root.child(1));
  // B moves up to index 0 and A becomes index 1, while A keeps its own child and Deep's path stays
  // the same.
  a.transform().SetAsLastSibling();
  EXPECT_EQ(root.child(0).name(), "B");
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1u);
  EXPECT_EQ(deep.Path(), "Root/A/Deep");
}

TEST_F(TransformTest, LookupsByTypeHonourInactiveObjectsWhenAsked) {
  StartEmpty();
  GameObject& root = engine().CreateObject("Root");
  GameObject& off = engine().CreateObject("Off", &root);
  off.SetActive(false);
  Probe& hidden = off.AddComponent<Probe>();
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &hidden);
  EXPECT_EQ(engine().FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(engine().FindObjectOfType<Probe>(true), &hidden);
  // The upward search begins at the object itself, and it returns hidden although Off is inactive
  // and no flag is passed.
  EXPECT_EQ(hidden.gameObject().GetComponentInParent<Probe>(), &hidden);
}

TEST_F(TransformTest, TemplatesCopyIntoTheSceneWithReferencesInsideTheCopy) {
  Start({{"s", R"({"name": "S"})"}},
        {{"templates/guard.json", R"({"name": "Guard", "components": [{"type": "Probe",
            "other": "./Gun", "pings": 2}], "children": [{"name": "Gun"}]})"}});
  // The template is found by its "name" value, Guard, rather than by its file path.
  auto tpl = engine().content().Template("Guard");
  ASSERT_TRUE(tpl);
  GameObject& parent = engine().CreateObject("Spawn");
  GameObject& a = engine().Instantiate(*tpl, &parent);
  GameObject& b = engine().Instantiate(*tpl, &parent);
  auto* pa = a.GetComponent<Probe>();
  auto* pb = b.GetComponent<Probe>();
  EXPECT_EQ(pa->pings, 2);
  // "./Gun" is relative to the object that holds the Probe, so each copy must point at its own
  // child and not at the template's or the other copy's.
  EXPECT_EQ(pa->other.Get(), &a.child(0));
  EXPECT_EQ(pb->other.Get(), &b.child(0));
  // No frame has run, so there are no Start lines. The first copy finishes both steps before the
  // second begins, and Spawn has no Probe to add lines.
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{"Guard.Awake", "Guard.OnEnable", "Guard.Awake",
                                                   "Guard.OnEnable"}));
}

}  // namespace
