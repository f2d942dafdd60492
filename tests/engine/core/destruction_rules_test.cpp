// What lookups see of components queued for destruction, deletion from inside steps, and what
// destroyed listeners leave behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/hook_fixture.h"

using namespace enginetest;
using engine::GameObject;
using engine::Handle;
using Lines = std::vector<std::string>;

namespace {

class DestructionRulesTest : public HookFixture {};

// A component queued by Destroy exists until a frame runs, but lookups must already treat it as
// gone. No frame runs in this test, so the queued Probe is present throughout.
TEST_F(DestructionRulesTest, EveryLookupSkipsComponentsQueuedForDestruction) {
  StartEmpty();
  GameObject& root = engine().CreateObject("Root");
  GameObject& o = engine().CreateObject("O", &root);
  Probe& doomed = o.AddComponent<Probe>();
  engine().Destroy(doomed);
  struct Lookup {
    const char* name;
    std::function<std::vector<engine::Component*>()> find;
  };
  // Turns a single result into a list, with null as the empty list, so every lookup can be
  // compared in the same way.
  auto one = [](engine::Component* c) {
    return c ? std::vector<engine::Component*>{c} : std::vector<engine::Component*>{};
  };
  auto all = [](const std::vector<Probe*>& v) {
    return std::vector<engine::Component*>(v.begin(), v.end());
  };
  // The table holds calls rather than results, so the same lookups can run again once a live
  // component has been added.
  const Lookup lookups[] = {
      {"GetComponent<T>", [&] { return one(o.GetComponent<Probe>()); }},
      {"GetComponent(name)", [&] { return one(o.GetComponent("Probe")); }},
      {"GetComponents<T>", [&] { return all(o.GetComponents<Probe>()); }},
      {"GetComponentInChildren", [&] { return one(root.GetComponentInChildren<Probe>()); }},
      {"GetComponentsInChildren", [&] { return all(root.GetComponentsInChildren<Probe>()); }},
      {"FindObjectOfType", [&] { return one(engine().FindObjectOfType<Probe>()); }},
      {"FindObjectsOfType", [&] { return all(engine().FindObjectsOfType<Probe>()); }},
  };
  for (const Lookup& l : lookups) EXPECT_TRUE(l.find().empty()) << l.name;
  // A live component of the same class beside it is found.
  Probe& live = o.AddComponent<Probe>();
  for (const Lookup& l : lookups) {
    // Exactly one result is expected, so a lookup that also returned the queued component would
    // fail.
    EXPECT_EQ(l.find(), std::vector<engine::Component*>{&live}) << l.name;
  }
}

// A's creation step asks for P to be destroyed while P's activation is still going through its
// children. The request has to wait, so B is still created and enabled as usual, and is then taken
// down when the frame ends.
TEST_F(DestructionRulesTest, DestroyNowFromACreationStepIsDeferredToTheEndOfTheFrame) {
  StartEmpty();
  std::vector<std::string>& warnings = Watch(engine::LogLevel::Warning);
  GameObject& p = engine().CreateObject("P");
  // Keeps the children's creation steps back until the hook is in place.
  p.SetActive(false);
  engine().CreateObject("A", &p).AddComponent<Hook>();
  engine().CreateObject("B", &p).AddComponent<Probe>();
  hooks().awake["A"] = [&](engine::Component&) { engine().DestroyNow(p); };
  Handle<GameObject> hp(p);
  p.SetActive(true);
  ASSERT_TRUE(hp) << "nothing is freed under the activation walk";
  EXPECT_EQ(TakeLines(), (Lines{"B.Awake", "B.OnEnable"}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "DestroyNow on 'P' inside a step is deferred to the end of the frame.");
  RunFrames(1);
  EXPECT_FALSE(hp);
  const Lines got = TakeLines();
  // The frame may record other lines of B first, so only the last two are compared.
  EXPECT_EQ(Lines(got.end() - 2, got.end()), (Lines{"B.OnDisable", "B.OnDestroy"}));
}

TEST_F(DestructionRulesTest, ARoutineBodyDestroyingItsOwnObjectAtOnceIsDeferred) {
  StartEmpty();
  GameObject& o = engine().CreateObject("O");
  Probe& p = o.AddComponent<Probe>();
  Handle<GameObject> h(o);
  bool after = false;
  // The body runs inside StartCoroutine up to its first co_await, so the destruction is requested
  // while the routine's own frame is executing. Freeing the object there would pull that frame
  // from under the code.
  p.StartCoroutine([](GameObject& self, bool& reached) -> engine::Routine {
    self.engine().DestroyNow(self);
    reached = true;  // the frame and its owner are still there
    co_await engine::NextFrame();
  }(o, after));
  // Already true before a frame has run, which shows that the body went on past DestroyNow.
  EXPECT_TRUE(after);
  EXPECT_TRUE(h);
  RunFrames(1);
  EXPECT_FALSE(h);
}

// The counterpart of the two tests above: with no step running, the handle is empty and the final
// steps are recorded as soon as the call returns.
TEST_F(DestructionRulesTest, DestroyNowOutsideStepsDestroysAtOnce) {
  StartEmpty();
  GameObject& o = engine().CreateObject("O");
  o.AddComponent<Probe>();
  Handle<GameObject> h(o);
  TakeLines();
  engine().DestroyNow(o);
  EXPECT_FALSE(h);
  EXPECT_EQ(TakeLines(), (Lines{"O.OnDisable", "O.OnDestroy"}));
}

TEST_F(DestructionRulesTest, DestructionsDueInOneFrameRunInRequestOrder) {
  StartEmpty();
  for (const char* n : {"A", "B", "C"}) engine().CreateObject(n).AddComponent<Probe>();
  auto o = [&](const char* n) -> GameObject& { return *engine().FindByPath(n); };
  // Frames are 1/60 s apart, so frame 5 is at about 0.083 s and frame 6 at 0.1 s. A, due at 0.1 s,
  // and B, due at 0.09 s, therefore both fall due in frame 6, where A goes first because it was
  // requested first.
  engine().Destroy(o("A"), 0.1f);  // due at 0.1 s (frame 6)
  RunFrames(3);
  engine().Destroy(o("B"), 0.04f);  // due earlier, at 0.09 s, reached in the same frame
  RunFrames(3);
  engine().Destroy(o("C"));  // requested last, plainly, in the frame before
  // Frames 0 to 5 have run by now, and neither destruction may have happened early.
  EXPECT_NE(engine().FindByPath("A"), nullptr);
  EXPECT_NE(engine().FindByPath("B"), nullptr);
  TakeLines();
  RunFrames(1);
  Lines destroys;
  for (const auto& l : TakeLines()) {
    if (l.ends_with(".OnDestroy")) destroys.push_back(l);
  }
  EXPECT_EQ(destroys, (Lines{"A.OnDestroy", "B.OnDestroy", "C.OnDestroy"}));
}

TEST_F(DestructionRulesTest, DestroyedListenersArePrunedWithoutAFocusChangeOrALoad) {
  StartEmpty();
  GameObject& keep = engine().CreateObject("Keep");
  Probe& kept = keep.AddComponent<Probe>();
  engine().DontDestroyOnLoad(keep);
  int keptLoads = 0;
  // The handle names the component that owns the listener, and the listener's life is tied to it.
  engine().scenes().AddSceneLoadedListener(
      [&](engine::Scene&, engine::LoadSceneMode) { ++keptLoads; }, Handle<engine::Component>(kept));
  RunFrames(1);
  // The baselines include the kept Probe, so the checks below expect a return to these counts, not
  // to zero.
  const std::size_t focusBase = engine().focusListenerCount();
  const std::size_t sceneBase = engine().scenes().sceneLoadedListenerCount();
  int deadLoads = 0;
  for (int frame = 0; frame < 5; ++frame) {
    // Each round adds 200 owners with a listener each and destroys all of them, so listeners that
    // were not pruned would show up as a count above the baseline after a single frame.
    for (int i = 0; i < 200; ++i) {
      GameObject& o = engine().CreateObject("Short");
      Probe& p = o.AddComponent<Probe>();
      engine().scenes().AddSceneLoadedListener(
          [&](engine::Scene&, engine::LoadSceneMode) { ++deadLoads; },
          Handle<engine::Component>(p));
      // Half go with their object, half on their own.
      if (i % 2 == 0) {
        engine().Destroy(o);
      } else {
        // Here the object stays and only its component goes, so pruning has to follow the
        // component and not the object.
        engine().Destroy(p);
      }
    }
    RunFrames(1);
    EXPECT_EQ(engine().focusListenerCount(), focusBase) << "frame " << frame;
    EXPECT_EQ(engine().scenes().sceneLoadedListenerCount(), sceneBase) << "frame " << frame;
  }
  // The survivor still hears both.
  TakeLines();
  engine().SetFocus(false);
  RunFrames(1);
  // Only the first two lines matter, as the frame's ordinary lines follow them.
  EXPECT_EQ(Lines(lines().begin(), lines().begin() + 2),
            (Lines{"Keep.Focus(false)", "Keep.Pause(true)"}));
  engine().scenes().LoadSceneNow(0);
  EXPECT_EQ(keptLoads, 1);
  // None of the 1000 listeners whose owner is gone may be called by the load.
  EXPECT_EQ(deadLoads, 0);
}

}  // namespace
