/*
 * Checks the order and timing of a component's life: creation, enabling, start, per-frame steps,
 * disabling and destruction. Probe components write a line for each step into a shared journal,
 * and the tests compare those lines after loading a scene, changing activity or running frames.
 * TakeLines hands over the lines and empties the journal, so it also serves to drop setup noise
 * before the part under test. Changes of activity act at once, whereas destruction waits for the
 * end of a frame. Later tests cover handles, focus, copies, tracing and reparenting.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/engine_fixture.h"

using namespace enginetest;
using engine::GameObject;
using engine::Handle;
using Lines = std::vector<std::string>;

namespace {

class LifecycleTest : public EngineFixture {};

TEST_F(LifecycleTest, SceneLoadRunsCreationAndEnableInSceneOrderThenStartBeforeFirstFrame) {
  Start({{"s", R"({"name": "S", "objects": [
      {"name": "A", "components": [{"type": "Probe"}], "children": [
        {"name": "A1", "components": [{"type": "Probe"}]}]},
      {"name": "B", "components": [{"type": "Probe"}]},
      {"name": "Off", "active": false, "components": [{"type": "Probe"}]}]})"}});
  // Scene order goes depth first, parent before child, and each object finishes Awake and OnEnable
  // before the next begins. "Off" is inactive and adds no line, here or in the frame below.
  EXPECT_EQ(TakeLines(),
            (Lines{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake", "B.OnEnable"}));
  RunFrames(1);
  // Each hears pause(false) just before its start; the launch's focus(true) follows the pass.
  EXPECT_EQ(TakeLines(),
            (Lines{"A.Pause(false)", "A.Start", "A1.Pause(false)", "A1.Start", "B.Pause(false)",
                   "B.Start", "A.Focus(true)", "A1.Focus(true)", "B.Focus(true)", "A.Update",
                   "A1.Update", "B.Update", "A.LateUpdate", "A1.LateUpdate", "B.LateUpdate",
                   "A.OnGUI", "A1.OnGUI", "B.OnGUI"}));
}

TEST_F(LifecycleTest, ActivationAndDeactivationAreSynchronousChildrenDisableFirst) {
  Start({{"s", R"({"name": "S", "objects": [
      {"name": "P", "active": false, "components": [{"type": "Probe"}], "children": [
        {"name": "C", "components": [{"type": "Probe"}]},
        {"name": "D", "active": false, "components": [{"type": "Probe"}]}]}]})"}});
  EXPECT_TRUE(lines().empty()) << "creation is deferred for inactive objects";
  GameObject* p = engine().FindByPath("P");
  ASSERT_NE(p, nullptr);
  p->SetActive(true);
  EXPECT_EQ(TakeLines(), (Lines{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
  // D is switched off itself, so activating its parent does not make it active in the hierarchy,
  // and its creation step stays pending.
  EXPECT_FALSE(engine().FindByPath("P/D")->activeInHierarchy());
  p->SetActive(false);
  EXPECT_EQ(TakeLines(), (Lines{"C.OnDisable", "P.OnDisable"}));
  p->SetActive(true);
  EXPECT_EQ(TakeLines(), (Lines{"P.OnEnable", "C.OnEnable"})) << "creation runs once";
  RunFrames(1);
  // Kept in a variable so that both iterators of the slice below come from the same list; a second
  // TakeLines would return a different one.
  const Lines got = TakeLines();
  // Start is still owed after the off and on above, since no frame had run in between.
  EXPECT_EQ(Lines(got.begin(), got.begin() + 2), (Lines{"P.Pause(false)", "P.Start"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  StartEmpty();
  GameObject& root = engine().CreateObject("R");
  root.AddComponent<Probe>();
  GameObject& child = engine().CreateObject("K", &root);
  child.AddComponent<Probe>();
  RunFrames(1);
  TakeLines();
  // Handles rather than references are needed for the checks after the frame, when both objects
  // are gone.
  Handle<GameObject> h(root), hc(child);
  engine().Destroy(root);
  EXPECT_TRUE(h) << "still usable until the end of the frame";
  EXPECT_TRUE(lines().empty());
  RunFrames(1);
  Lines got = TakeLines();
  // The frame's steps still ran, then disable children first and destroy parent first.
  Lines tail(got.end() - 4, got.end());
  // The two passes run in opposite directions: disabling goes from child to parent, destroying
  // from parent to child.
  EXPECT_EQ(tail, (Lines{"K.OnDisable", "R.OnDisable", "R.OnDestroy", "K.OnDestroy"}));
  EXPECT_FALSE(h);
  EXPECT_FALSE(hc);
  EXPECT_EQ(h.Get(), nullptr);
  // A handle to a destroyed object gives null from Get() but throws on access through the arrow,
  // so a stale handle is reported instead of followed.
  EXPECT_THROW((void)h->name(), engine::NullReferenceError);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  StartEmpty();
  GameObject& o = engine().CreateObject("O");
  Probe& p = o.AddComponent<Probe>();
  Handle<Probe> hp(p);
  RunFrames(1);
  engine().Destroy(p);
  RunFrames(1);
  EXPECT_FALSE(hp);
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
  // The object outlives its component, and its list must shrink too, not just hide the dead entry
  // from GetComponent.
  EXPECT_EQ(o.componentCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  StartEmpty();
  Handle<GameObject> h(engine().CreateObject("O"));
  // Half a second is 30 frames: the object is still there after 20 and gone after 20 + 15 = 35.
  engine().Destroy(*h, 0.5f);
  RunFrames(20);
  EXPECT_TRUE(h);
  RunFrames(15);
  EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, HandlesKeptInLaunchStateReadNullOnceTheTargetIsGone) {
  struct Shared {
    Handle<Probe> instance;
  };
  StartEmpty();
  GameObject& o = engine().CreateObject("O");
  // State is looked up by type: the first call makes the Shared value and the later ones reach the
  // same one, so the handle set here is the one read below.
  engine().State<Shared>().instance = Handle<Probe>(o.AddComponent<Probe>());
  EXPECT_TRUE(engine().State<Shared>().instance);
  engine().Destroy(o);
  RunFrames(1);
  EXPECT_FALSE(engine().State<Shared>().instance);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoPerFrameStepsAndStartWaitsForEnable) {
  StartEmpty();
  GameObject& o = engine().CreateObject("O");
  Probe& p = o.AddComponent<Probe>();
  p.SetEnabled(false);
  // The probe was active when it was added, so its creation, enable and disable lines are dropped
  // before the silent frames are checked.
  TakeLines();
  RunFrames(2);
  EXPECT_TRUE(lines().empty());
  p.SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(TakeLines()[0], "O.OnEnable");
}

TEST_F(LifecycleTest, StepsAClassDoesNotOverrideAreNotScheduled) {
  // Equality shows that Ticker has the update step and no other. Probe has many steps, so single
  // bits are tested for it.
  EXPECT_EQ(engine::StepMaskOf<Ticker>(), engine::kStepUpdate);
  EXPECT_TRUE(engine::StepMaskOf<Probe>() & engine::kStepLateUpdate);
  EXPECT_FALSE(engine::StepMaskOf<Probe>() & engine::kStepTrigger);
}

TEST_F(LifecycleTest, FocusLossThenRegainReachEnabledComponents) {
  StartEmpty();
  engine().CreateObject("O").AddComponent<Probe>();
  GameObject& off = engine().CreateObject("Off");
  off.AddComponent<Probe>();
  // Being inactive, this object must hear neither change; a line from it would push O's four lines
  // out of place.
  off.SetActive(false);
  RunFrames(1);
  TakeLines();
  engine().SetFocus(false);
  engine().SetFocus(true);
  RunFrames(1);
  Lines got = TakeLines();
  Lines focus(got.begin(), got.begin() + 4);
  // Regaining focus mirrors losing it: focus goes before pause on the way out, and the pause ends
  // before focus returns on the way in.
  EXPECT_EQ(focus, (Lines{"O.Focus(false)", "O.Pause(true)", "O.Pause(false)", "O.Focus(true)"}));
}

TEST_F(LifecycleTest, CopiesPointInsideTheCopyAndRunTheirOwnSteps) {
  StartEmpty();
  GameObject& a = engine().CreateObject("A");
  GameObject& b = engine().CreateObject("B", &a);
  GameObject& outside = engine().CreateObject("Outside");
  Probe& pa = a.AddComponent<Probe>();
  Probe& pb = b.AddComponent<Probe>();
  // One reference points into the tree being copied and the other out of it, because copying
  // treats the two differently.
  pa.other = Handle<GameObject>(b);
  pb.other = Handle<GameObject>(outside);
  TakeLines();
  GameObject& copy = engine().Instantiate(a);
  // The copies keep the names of their sources, so "A" and "B" here are the new objects. Their
  // steps have run by the time Instantiate returns.
  EXPECT_EQ(TakeLines(), (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
  Probe* ca = copy.GetComponent<Probe>();
  Probe* cb = copy.child(0).GetComponent<Probe>();
  ASSERT_NE(ca, nullptr);
  EXPECT_EQ(ca->other.Get(), &copy.child(0)) << "reference into the tree follows the copy";
  EXPECT_EQ(cb->other.Get(), &outside) << "reference outside the tree is kept";
}

TEST_F(LifecycleTest, ActivityChangesAtRunTimeAreTraced) {
  StartEmpty();
  std::vector<std::string> records;
  // Listening starts before the objects are made, so the single record below also shows that
  // creating active objects is not traced as a change.
  engine().trace().SetListener([&](const engine::Trace::Fields& r) {
    if (r["kind"] == "active") records.push_back(r.dump());
  });
  GameObject& a = engine().CreateObject("A");
  GameObject& b = engine().CreateObject("B", &a);
  b.SetActive(false);
  EXPECT_EQ(records, (std::vector<std::string>{
                         R"({"t":0.0,"frame":0,"kind":"active","path":"A/B","value":false})"}));
}

TEST_F(LifecycleTest, ReparentingFollowsTheNewParentsActivityAndKeepsWorldPose) {
  StartEmpty();
  GameObject& off = engine().CreateObject("Off");
  off.transform().SetLocalPosition({10, 0, 0});
  off.SetActive(false);
  GameObject& o = engine().CreateObject("O");
  o.AddComponent<Probe>();
  o.transform().SetLocalPosition({1, 2, 3});
  TakeLines();
  o.transform().SetParent(&off.transform());
  EXPECT_EQ(TakeLines(), (Lines{"O.OnDisable"}));
  EXPECT_FLOAT_EQ(o.transform().position().x, 1.0f);
  // The world position stays at x = 1 under a parent at x = 10, so the local x becomes 1 - 10 =
  // -9.
  EXPECT_FLOAT_EQ(o.transform().localPosition().x, -9.0f);
  EXPECT_EQ(o.Path(), "Off/O");
}

}  // namespace
