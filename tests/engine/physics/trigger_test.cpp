/*
 * Steps a physics world and compares the trigger calls in the journal with those the scene should
 * give. Two colliders make a pair when they overlap, one is a trigger, one belongs to a body, they
 * do not share a body, and their layers may meet. A new pair gives Enter, a lasting one Stay and a
 * parted one Exit; a pair whose object is switched off or destroyed ends without a call. Small
 * scenes check single rules, and TriggerModelTest compares a long random run with a plain test of
 * every pair. The last test reads component settings from scene data.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "physics/physics_fixture.h"

using engine::GameObject;
using engine::Vector3;
using Lines = std::vector<std::string>;

namespace physicstest {
namespace {

class TriggerTest : public PhysicsFixture {};

// Trigger tests reuse what they found at the last step; each change below must still count.
TEST_F(TriggerTest, PairsFollowEveryChangeToSolidsAndBodies) {
  GameObject& zone = At("Zone", {0, 0, 0});
  engine::BoxCollider& box = AddBox(zone, {1, 1, 1}, true);
  AddLog(zone);
  GameObject& carrier = At("Carrier", {3, 0, 0});
  GameObject& ball = engine().CreateObject("Ball", &carrier);
  AddSphere(ball, 0.5f);
  world().Step(kStep);
  // Empties the journal, so the first change is compared with the calls of its own step only.
  TakeLines();
  struct Change {
    const char* what;
    std::function<void()> apply;
    Lines expected;  // the calls of the next step
  };
  engine::Rigidbody* body = nullptr;
  // The changes build on each other, so their order matters. At size 7 the zone reaches 3.5 and
  // covers the ball at 3, but no pair forms until the carrier has a body, which then counts for
  // its child too. Moving the carrier to 9 takes the ball out. Under the zone the ball keeps its
  // local offset and lands at 0, with no body above it. Back under the carrier it keeps its world
  // position, so it is still inside and has a body again.
  const std::vector<Change> changes = {
      {"the zone grows over the ball, which has no body yet",
       [&] {
         box.size = {7, 1, 1};
       },
       {}},
      {"a body on the carrier makes the ball a moving part",
       [&] { body = &AddBody(carrier); },
       {"Zone.Enter:Ball"}},
      {"the carrier moves away",
       [&] {
         carrier.transform().SetPosition({9, 0, 0});
       },
       {"Zone.Exit:Ball"}},
      {"the ball moves under the zone, away from the body",
       [&] { ball.transform().SetParent(&zone.transform(), false); },
       {}},
      {"the ball moves back under the carrier, staying where it is",
       [&] { ball.transform().SetParent(&carrier.transform(), true); },
       {"Zone.Enter:Ball"}},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    world().Step(kStep);
    EXPECT_EQ(TakeLines(), c.expected);
  }
  // The ball is at 0 while the carrier stands at 9, so the last Enter came from regaining the body
  // and not from a move.
  EXPECT_FLOAT_EQ(ball.transform().position().x, 0.0f);

  // A body queued for destruction no longer counts, from the same frame on.
  engine().Destroy(*body);
  // The frame steps the physics itself, so the Exit comes without a call to Step. The ball's
  // collider is still there, which is why this pair gets an Exit, unlike one whose object is
  // destroyed.
  RunFrames(1);
  EXPECT_EQ(TakeLines(), (Lines{"Zone.Exit:Ball"}));
}

// A body that arrives under a standing trigger, with nothing moving, makes a pair at once and
// still counts when the other side moves later.
TEST_F(TriggerTest, ABodyArrivingUnderAStandingTriggerCountsForLaterMoves) {
  GameObject& low = At("Low", {0, 0, 0});
  AddSphere(low, 1.0f, true);
  AddLog(low);
  GameObject& high = At("High", {1, 0, 0});
  AddBox(high, {1, 1, 1}, true);
  world().Step(kStep);
  EXPECT_EQ(TakeLines(), Lines{}) << "no body yet";
  AddBody(high);
  world().Step(kStep);
  EXPECT_EQ(TakeLines(), (Lines{"Low.Enter:High"}));
  // Low has radius 1 and High's near face is at x = 0.5. Even at -0.25 Low reaches 0.75, so the
  // pair holds throughout; at -3 it reaches only -2.
  for (const float x : {0.25f, 0.5f, -0.25f}) {
    SCOPED_TRACE(x);
    low.transform().SetPosition({x, 0, 0});
    world().Step(kStep);
    EXPECT_EQ(TakeLines(), (Lines{"Low.Stay:High"}));
  }
  low.transform().SetPosition({-3, 0, 0});
  world().Step(kStep);
  EXPECT_EQ(TakeLines(), (Lines{"Low.Exit:High"}));
}

// Colliders that stand still keep what the last step found; a change to any setting that makes
// a pair, or to the layer matrix, must still count.
TEST_F(TriggerTest, StandingPairsFollowSettingsLayersAndTheLayerMatrix) {
  GameObject& zone = At("Zone", {0, 0, 0});
  engine::SphereCollider& zoneCollider = AddSphere(zone, 1.0f, true);
  AddLog(zone);
  GameObject& ball = At("Ball", {1.25f, 0, 0});
  engine::SphereCollider& ballCollider = AddSphere(ball, 0.5f);
  AddBody(ball);
  // Both objects are on layer 0, so this changes nothing until the ball is put on layer 9 further
  // down.
  world().IgnoreLayerCollision(0, 9);
  world().Step(kStep);
  EXPECT_EQ(TakeLines(), (Lines{"Zone.Enter:Ball"}));
  struct Change {
    const char* what;
    std::function<void()> apply;
    Lines expected;  // the calls of the next step
  };
  // Each change starts from the scene the one before it left. The ball at 1.25 with radius 0.5
  // reaches in to 0.75; with radius 0.2 only to 1.05, outside the zone's 1; its centre moved by
  // -0.5 then brings it to 0.55. So a zone of radius 0.25 loses the ball but keeps Other, which
  // sits at its middle. The matrix is set both as (0, 9) and as (9, 0), because the order of the
  // layers must not matter.
  const std::vector<Change> changes = {
      {"nothing", [] {}, {"Zone.Stay:Ball"}},
      {"nothing again", [] {}, {"Zone.Stay:Ball"}},
      {"the zone stops being a trigger",
       [&] { zoneCollider.isTrigger = false; },
       {"Zone.Exit:Ball"}},
      {"nothing, with no trigger", [] {}, {}},
      {"the zone is a trigger again", [&] { zoneCollider.isTrigger = true; }, {"Zone.Enter:Ball"}},
      {"the ball shrinks out of reach", [&] { ballCollider.radius = 0.2f; }, {"Zone.Exit:Ball"}},
      {"the ball's centre moves back in",
       [&] {
         ballCollider.center = {-0.5f, 0, 0};
       },
       {"Zone.Enter:Ball"}},
      {"the ball's layer ignores the zone's", [&] { ball.SetLayer(9); }, {"Zone.Exit:Ball"}},
      {"the matrix lets them meet",
       [&] { world().IgnoreLayerCollision(0, 9, false); },
       {"Zone.Enter:Ball"}},
      {"the matrix parts them again",
       [&] { world().IgnoreLayerCollision(9, 0); },
       {"Zone.Exit:Ball"}},
      {"the ball's layer meets the zone's", [&] { ball.SetLayer(0); }, {"Zone.Enter:Ball"}},
      {"another ball joins inside",
       [&] {
         GameObject& other = At("Other", {0, 0, 0});
         AddSphere(other, 0.5f);
         AddBody(other);
       },
       {"Zone.Stay:Ball", "Zone.Enter:Other"}},
      {"the zone's radius",
       [&] { zoneCollider.radius = 0.25f; },
       {"Zone.Exit:Ball", "Zone.Stay:Other"}},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    world().Step(kStep);
    EXPECT_EQ(TakeLines(), c.expected);
  }
}

// The sweep tests again only the pairs of colliders that changed, and plain colliders (no
// trigger, no body) are not read while no trigger is on a body. Whatever moves, stands, leaves,
// comes back or changes layer or trigger flag, the calls must be those a test of every pair
// gives. Some movers start as triggers, or none does (then one only becomes a trigger now and
// then, after the walls moved unread).
class TriggerModelTest : public PhysicsFixture, public ::testing::WithParamInterface<bool> {};

// Changes the scene at random before each step, then works out the expected calls from two full
// lists of touching pairs, the one from the step before and the one from now.
TEST_P(TriggerModelTest, CallsMatchATestOfEveryPairWhileSomeMoveAndSomeStand) {
  const bool moverTriggers = GetParam();
  // The fixed seed repeats the same changes on each run with the same standard library, so a
  // failing step can be found again.
  std::mt19937 random(7);
  const auto chance = [&](int in) {
    return std::uniform_int_distribution<int>(0, in - 1)(random) == 0;
  };
  // Quarter units keep every sum exact, so touching solids count the same in both tests.
  const auto spot = [&](int range) {
    // spot(16) gives -4 to 4 and spot(4) gives -1 to 1, a strip narrow enough for the solids to
    // meet often.
    return std::uniform_int_distribution<int>(-range, range)(random) * 0.25f;
  };
  std::vector<engine::Collider*> members;
  std::vector<GameObject*> movers;  // the objects that move, with a body
  std::vector<GameObject*> zones;
  std::vector<GameObject*> walls;
  const auto add = [&](GameObject& o, engine::Collider& c) {
    AddLog(o);
    members.push_back(&c);
  };
  for (int i = 0; i < 8; ++i) {
    GameObject& o = At("Zone" + std::to_string(i), {spot(16), 0, spot(4)});
    if (i % 2 == 0) {
      add(o, AddBox(o, {1.5f, 1, 1}, true));
    } else {
      add(o, AddSphere(o, 0.75f, true));
    }
    zones.push_back(&o);
  }
  for (int i = 0; i < 4; ++i) {
    // With neither trigger nor body, a wall can pair only with a trigger that is on a body, until
    // its own flag is flipped in the loop.
    GameObject& o = At("Wall" + std::to_string(i), {spot(16), 0, spot(4)});
    add(o, AddBox(o, {1, 1, 2}));
    walls.push_back(&o);
  }
  for (int i = 0; i < 5; ++i) {
    GameObject& o = At("Mover" + std::to_string(i), {spot(16), 0, spot(4)});
    if (i == 4) {
      add(o, AddCapsule(o, 0.5f, 2, 0, moverTriggers));
    } else {
      add(o, AddSphere(o, 0.5f, moverTriggers && i == 3));
    }
    AddBody(o);
    // Odd movers go on layer 9, which ignores layer 8; zones switch between 0 and 8 during the
    // run, so pairs form and part without a move.
    o.SetLayer(i % 2 == 0 ? 0 : 9);
    movers.push_back(&o);
  }
  GameObject& rig = At("Rig", {0, 0, 0});
  // The two parts touch, with centres 1 apart and radius 0.5 each, but share this body and so must
  // not pair. The rig gets no log of its own: the body's object is called too, and its lines would
  // not be in the expected set.
  AddBody(rig);
  for (int i = 0; i < 2; ++i) {
    GameObject& part = engine().CreateObject("Part" + std::to_string(i), &rig);
    part.transform().SetLocalPosition({i * 1.0f, 0, 0});
    add(part, AddSphere(part, 0.5f, moverTriggers && i == 0));
  }
  movers.push_back(&rig);
  world().IgnoreLayerCollision(8, 9);

  using Pairs = std::set<std::pair<std::string, std::string>>;
  // The model keeps nothing between steps and applies the pair rules in turn to every two
  // colliders. The geometry comes from the engine's own shapes, so what is checked is which pairs
  // are found and not how overlap is measured.
  const auto touching = [&] {
    Pairs out;
    for (std::size_t i = 0; i < members.size(); ++i) {
      for (std::size_t j = i + 1; j < members.size(); ++j) {
        const engine::Collider& a = *members[i];
        const engine::Collider& b = *members[j];
        if (!a.gameObject().activeInHierarchy() || !b.gameObject().activeInHierarchy()) continue;
        if (!a.isTrigger && !b.isTrigger) continue;
        const engine::Rigidbody* ra = a.attachedRigidbody();
        const engine::Rigidbody* rb = b.attachedRigidbody();
        if ((ra == nullptr && rb == nullptr) || ra == rb) continue;
        if (world().GetIgnoreLayerCollision(a.gameObject().layer(), b.gameObject().layer())) {
          continue;
        }
        if (!a.bounds().Intersects(b.bounds())) continue;
        if (!engine::Shape::Overlap(a.WorldShape(), b.WorldShape())) continue;
        // Ordering the two names gives a pair one key whichever member comes first. This relies on
        // the object names being unique.
        out.insert(std::minmax(a.name(), b.name()));
      }
    }
    return out;
  };
  Pairs before;
  int calls = 0;
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // Often a single mover moves, which the sweep handles on its own.
    if (chance(2)) {
      movers[random() % movers.size()]->transform().SetPosition({spot(16), 0, spot(4)});
    } else {
      for (GameObject* o : movers) {
        if (chance(2)) o->transform().SetPosition({spot(16), 0, spot(4)});
      }
    }
    if (chance(4)) walls[random() % walls.size()]->transform().SetPosition({spot(16), 0, spot(4)});
    if (chance(8)) zones[random() % zones.size()]->SetLayer(chance(2) ? 8 : 0);
    if (chance(10)) {
      engine::Collider* c = members[random() % members.size()];
      // This can turn a zone into a plain collider or a wall into a trigger, so pairs must start
      // and end while both solids stand still.
      c->isTrigger = !c->isTrigger;
    }
    if (chance(10)) {
      GameObject& o = members[random() % members.size()]->gameObject();
      o.SetActive(!o.activeSelf());
    }
    // A pair whose member left was dropped without a call.
    std::erase_if(before, [&](const auto& pair) {
      // If such a pair stayed in the list, the model would expect an Exit now. Once erased it
      // counts as new, so the member gets Enter when it comes back inside.
      for (engine::Collider* c : members) {
        if ((c->name() == pair.first || c->name() == pair.second) &&
            !c->gameObject().activeInHierarchy()) {
          return true;
        }
      }
      return false;
    });
    world().Step(kStep);
    const Pairs now = touching();
    std::set<std::string> expected;
    for (const auto& [a, b] : now) {
      // A pair in both lists stays and one found only now enters; the loop after this one turns
      // those found only before into exits. Both objects have a log, hence two lines for a pair.
      const char* kind = before.contains({a, b}) ? ".Stay:" : ".Enter:";
      expected.insert(a + kind + b);
      expected.insert(b + kind + a);
    }
    for (const auto& [a, b] : before) {
      if (now.contains({a, b})) continue;
      expected.insert(a + ".Exit:" + b);
      expected.insert(b + ".Exit:" + a);
    }
    const Lines lines = TakeLines();
    calls += static_cast<int>(lines.size());
    // Compared as sets, so the order of the calls is left to the tests with small scenes.
    ASSERT_EQ(std::set<std::string>(lines.begin(), lines.end()), expected);
    before = now;
  }
  // More than one line per step on average. Without this, a scene in which nothing ever touched
  // would pass.
  EXPECT_GT(calls, 400) << "the scene makes contacts often enough to test something";
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerModelTest, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "SomeTriggers" : "NoTriggers");
});

TEST_F(TriggerTest, SphereMovingThroughBoxGetsEnterThenStayThenExit) {
  GameObject& gate = At("Gate", {0, 0, 0});
  AddBox(gate, {2, 2, 2}, true);
  AddLog(gate);
  GameObject& ball = At("Ball", {-3, 0, 0});
  AddSphere(ball, 0.5f);
  AddBody(ball, {4, 0, 0});  // 1 unit per step: centre at -2, -1, 0, 1, 2, 3
  AddLog(ball);
  TakeLines();

  // The gate spans -1 to 1 and the ball's radius is 0.5. At step 2 the centre is at -1, so the
  // ball reaches in; at step 5 it is at 2 and its near side, at 1.5, is out. Enter at step 2 also
  // shows that a step moves the bodies before it tests the pairs; the other way round it would
  // come at step 3.
  const std::vector<Lines> expected = {
      {},
      {"Gate.Enter:Ball", "Ball.Enter:Gate"},
      {"Gate.Stay:Ball", "Ball.Stay:Gate"},
      {"Gate.Stay:Ball", "Ball.Stay:Gate"},
      {"Gate.Exit:Ball", "Ball.Exit:Gate"},
      {},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    world().Step(kStep);
    EXPECT_EQ(TakeLines(), expected[i]) << "step " << i + 1;
  }
  EXPECT_FLOAT_EQ(ball.transform().position().x, 3.0f) << "the body moved by velocity * dt";
}

// The step drops the bodies that are gone while it moves the others: those before and after a
// gone one keep moving, step after step.
TEST_F(TriggerTest, BodiesAroundAGoneOneKeepMoving) {
  std::vector<GameObject*> movers;
  for (int i = 0; i < 5; ++i) {
    GameObject& o = At("Mover" + std::to_string(i), {0, static_cast<float>(i), 0});
    AddBody(o, {4.0f * static_cast<float>(i + 1), 0, 0});  // i + 1 units per step
    movers.push_back(&o);
  }
  // The gone bodies sit between living ones, so dropping them must neither skip a neighbour nor
  // move it twice. The pointers at 1 and 3 must not be used from here on, which is why the loop
  // below reads only 0, 2 and 4.
  engine().DestroyNow(*movers[1]);
  engine().DestroyNow(*movers[3]);
  for (int step = 1; step <= 3; ++step) {
    world().Step(kStep);
    for (const int i : {0, 2, 4}) {
      // Mover 4 goes 5 units a step, so it stands at 15 after step 3.
      EXPECT_FLOAT_EQ(movers[static_cast<std::size_t>(i)]->transform().position().x,
                      static_cast<float>(step * (i + 1)))
          << "mover " << i << " after step " << step;
    }
  }
}

TEST_F(TriggerTest, ObjectDeactivatedOrDestroyedInsideGetsNoExit) {
  GameObject& zone = At("Zone", {0, 0, 0});
  AddSphere(zone, 2.0f, true);
  AddLog(zone);
  GameObject& a = At("A", {0, 0, 0});
  AddSphere(a, 0.5f);
  AddBody(a);
  GameObject& b = At("B", {1, 0, 0});
  AddSphere(b, 0.5f);
  AddBody(b);
  world().Step(kStep);
  EXPECT_EQ(TakeLines(), (Lines{"Zone.Enter:A", "Zone.Enter:B"}));

  // A and B leave in two different ways while inside the zone: one is switched off, the other is
  // queued for destruction.
  a.SetActive(false);
  engine().Destroy(b);
  RunFrames(1);  // the destruction happens at the end of the frame
  ASSERT_EQ(engine().FindByPath("B"), nullptr);
  world().Step(kStep);
  // Only Exit is ruled out here; a Stay from the frame that ran would be accepted.
  for (const std::string& line : TakeLines()) {
    EXPECT_EQ(line.find("Exit"), std::string::npos) << line;
  }
  // The pairs are forgotten and not just silent, so A gets Enter and not Stay when it returns.
  EXPECT_EQ(world().triggerPairCount(), 0u);

  a.SetActive(true);  // back inside: a new contact
  world().Step(kStep);
  EXPECT_EQ(TakeLines(), (Lines{"Zone.Enter:A"}));
}

TEST_F(TriggerTest, CallsDueForAnObjectDeactivatedDuringDeliveryAreSkipped) {
  // The zone's component switches off whatever enters; the entering side then hears nothing,
  // and no exit follows.
  class Shutter : public engine::Component {
   public:
    void OnTriggerEnter(engine::Collider& other) override { other.gameObject().SetActive(false); }
  };
  GameObject& zone = At("Zone", {0, 0, 0});
  AddSphere(zone, 2.0f, true);
  // Added before the log, so it is called first. When the log's turn comes the entering object is
  // already inactive, and the call due is dropped.
  zone.AddComponent<Shutter>();
  AddLog(zone);
  GameObject& a = At("A", {0, 0, 0});
  AddSphere(a, 0.5f);
  AddBody(a);
  AddLog(a);
  world().Step(kStep);
  // A second step would bring an Exit if the cut-off pair were still treated as parting.
  world().Step(kStep);
  EXPECT_TRUE(TakeLines().empty()) << "the zone's own log comes after the shutter";
  EXPECT_FALSE(a.activeSelf());
}

TEST_F(TriggerTest, AFailingCallIsLoggedAndTheOthersStillRun) {
  class Faulty : public engine::Component {
   public:
    void OnTriggerEnter(engine::Collider&) override { throw engine::NullReferenceError("gone"); }
  };
  GameObject& zone = At("Zone", {0, 0, 0});
  AddSphere(zone, 2.0f, true);
  // Comes first on the zone, so it throws before either log is called; both logs must still write
  // their lines.
  zone.AddComponent<Faulty>();
  AddLog(zone);
  GameObject& a = At("A", {0, 0, 0});
  AddSphere(a, 0.5f);
  AddBody(a);
  AddLog(a);
  std::vector<std::string> errors;
  engine().log().AddListener([&](engine::LogLevel level, const std::string& text) {
    if (level == engine::LogLevel::Error) errors.push_back(text);
  });
  world().Step(kStep);
  EXPECT_EQ(TakeLines(), (Lines{"Zone.Enter:A", "A.Enter:Zone"}));
  // One failing call gives one error, whose text holds both the thrown message and the method and
  // object it came from.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("gone"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("OnTriggerEnter on Zone"), std::string::npos) << errors[0];
}

TEST_F(TriggerTest, CallsReachEveryComponentOnBothObjectsAndTheBodysObject) {
  GameObject& zone = At("Zone", {0, 0, 0});
  AddBox(zone, {2, 2, 2}, true);
  AddLog(zone, "Z1");
  zone.AddComponent<enginetest::Ticker>();  // takes no trigger calls
  AddLog(zone, "Z2");
  GameObject& rig = At("Rig", {0, 0, 0});
  AddBody(rig);
  AddLog(rig, "RigLog");
  GameObject& hand = engine().CreateObject("Hand", &rig);
  AddSphere(hand, 0.25f);
  AddLog(hand, "HandLog");
  world().Step(kStep);
  // The zone's components are called in the order they were added, then the object of the other
  // collider, then the object that holds its body. The zone hears of Hand, the collider it
  // touched, and not of Rig, while Rig is told although it has no collider itself.
  EXPECT_EQ(TakeLines(),
            (Lines{"Z1.Enter:Hand", "Z2.Enter:Hand", "HandLog.Enter:Zone", "RigLog.Enter:Zone"}));
}

// Each row sets up two overlapping spheres. With sameBody the body is on the first object and the
// second belongs to it as a child.
struct PairCase {
  const char* label;
  bool firstTrigger;
  bool secondTrigger;
  bool firstBody;
  bool secondBody;
  bool sameBody;  // the second collider sits on a child of the first's object
  bool ignoreLayers;
  bool expectContact;
};

class TriggerPairTest : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

// The spheres have radius 1 and centres at most half a unit apart, so a missing contact comes from
// the rule in question and not from distance. Only First has a log, so a contact gives one line.
TEST_P(TriggerPairTest, PairsNeedATriggerABodyAndLayersThatMeet) {
  const PairCase& c = GetParam();
  GameObject& first = At("First", {0, 0, 0});
  first.SetLayer(8);
  AddSphere(first, 1.0f, c.firstTrigger);
  if (c.firstBody) AddBody(first);
  AddLog(first);
  GameObject& second =
      c.sameBody ? engine().CreateObject("Second", &first) : At("Second", {0.5f, 0, 0});
  second.SetLayer(9);
  AddSphere(second, 1.0f, c.secondTrigger);
  if (c.secondBody) AddBody(second);
  // Set as (9, 8) and read back as (8, 9), because the matrix holds a pair of layers without an
  // order.
  world().IgnoreLayerCollision(9, 8, c.ignoreLayers);
  EXPECT_EQ(world().GetIgnoreLayerCollision(8, 9), c.ignoreLayers);
  world().Step(kStep);
  EXPECT_EQ(TakeLines(), c.expectContact ? Lines{"First.Enter:Second"} : Lines{}) << c.label;
}

// The flags stand in the order of the fields in PairCase. In the row for parts of one body a
// trigger and a body are both present, so only the shared body can prevent the contact.
INSTANTIATE_TEST_SUITE_P(
    Rules, TriggerPairTest,
    ::testing::Values(PairCase{"trigger and body", true, false, false, true, false, false, true},
                      PairCase{"two triggers, one body", true, true, true, false, false, false,
                               true},
                      PairCase{"no trigger", false, false, true, true, false, false, false},
                      PairCase{"no body", true, false, false, false, false, false, false},
                      PairCase{"parts of one body", true, false, true, false, true, false, false},
                      PairCase{"ignored layers", true, false, false, true, false, true, false}),
    [](const auto& info) {
      std::string s = info.param.label;
      for (char& ch : s) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return s;
    });

TEST_F(TriggerTest, LayerIgnoreTakenBackLetsThePairMeetAgain) {
  GameObject& zone = At("Zone", {0, 0, 0});
  zone.SetLayer(4);
  AddSphere(zone, 1.0f, true);
  AddLog(zone);
  GameObject& a = At("A", {0, 0, 0});
  AddSphere(a, 0.5f);
  AddBody(a);
  world().Step(kStep);
  EXPECT_EQ(TakeLines(), (Lines{"Zone.Enter:A"}));
  // Goes through the static Physics calls, which must act on the same world that Step runs.
  // Nothing moves in this test, so the layer matrix alone parts the pair and joins it again.
  engine::Physics::IgnoreLayerCollision(4, 0);
  world().Step(kStep);
  EXPECT_EQ(TakeLines(), (Lines{"Zone.Exit:A"})) << "an ignored pair stops touching";
  engine::Physics::IgnoreLayerCollision(4, 0, false);
  world().Step(kStep);
  EXPECT_EQ(TakeLines(), (Lines{"Zone.Enter:A"}));
  // Layers run from 0 to 31, so 32 is the first value out of range.
  EXPECT_THROW(engine::Physics::IgnoreLayerCollision(32, 0), std::out_of_range);
}

// Leaves the scene to the test, which starts it from text. The components are registered before
// that, since the text names them by type.
class PhysicsSceneDataTest : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterPhysicsComponents(engine::Registry::Global());
  }
  engine::PhysicsWorld& world() { return engine().State<engine::PhysicsWorld>(); }
};

TEST_F(PhysicsSceneDataTest, ColliderSettingsComeFromSceneData) {
  Start({{"s", R"({"name": "S", "objects": [
      {"name": "Door", "layer": 4, "components": [
        {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [2, 2, 2]}]},
      {"name": "Walker", "position": [0, 1.5, 0], "components": [
        {"type": "CapsuleCollider", "radius": 0.25, "height": 1.5, "direction": 2},
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false, "velocity": [1, 0, 0]},
        {"type": "SphereCollider", "radius": 3, "center": [0, 0, 1], "isTrigger": false}]}]})"}});
  GameObject* door = engine().FindByPath("Door");
  GameObject* walker = engine().FindByPath("Walker");
  ASSERT_NE(door, nullptr);
  ASSERT_NE(walker, nullptr);
  auto* box = door->GetComponent<engine::BoxCollider>();
  auto* capsule = walker->GetComponent<engine::CapsuleCollider>();
  auto* body = walker->GetComponent<engine::Rigidbody>();
  auto* sphere = walker->GetComponent<engine::SphereCollider>();
  ASSERT_TRUE(box && capsule && body && sphere);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->center, Vector3(0, 1, 0));
  EXPECT_EQ(box->size, Vector3(2, 2, 2));
  EXPECT_FLOAT_EQ(capsule->radius, 0.25f);
  EXPECT_FLOAT_EQ(capsule->height, 1.5f);
  EXPECT_EQ(capsule->direction, 2);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);
  EXPECT_EQ(body->velocity, Vector3(1, 0, 0));
  EXPECT_FLOAT_EQ(sphere->radius, 3.0f);
  EXPECT_EQ(sphere->center, Vector3(0, 0, 1));
  // The box on Door and the two colliders on Walker: one object may hold several.
  EXPECT_EQ(world().colliderCount(), 3u);
  // The capsule finds the body on its own object. Door has none, so its box stands without a body.
  EXPECT_EQ(capsule->attachedRigidbody(), body);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace physicstest
