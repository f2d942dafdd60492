// Activation and deactivation walks that steps change under them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/hook_fixture.h"

using namespace enginetest;
using engine::GameObject;
using Lines = std::vector<std::string>;

namespace {

class ActivationWalkTest : public HookFixture {
 protected:
  // Searches the recorded lines without taking them, so several checks can look at the same
  // record.
  bool Saw(const std::string& line) {
    return std::find(lines().begin(), lines().end(), line) != lines().end();
  }
};

struct MoveCase {
  const char* name;
  bool inEnableStep;  // else in the creation step
  // A plain function pointer: the moves capture nothing and get both objects as arguments.
  void (*move)(GameObject& self, GameObject& elsewhere);
};

// P's children are A, B and C, and A moves while P's activation is visiting it. A walk by bare
// index would lose B: with A gone from index 0, B slides into its place and the walk goes on at
// index 1, which is now C.
TEST_F(ActivationWalkTest, AChildMovingItselfDuringActivationSkipsNoSibling) {
  const MoveCase cases[] = {
      {"moves itself last on creation", false,
       [](GameObject& self, GameObject&) { self.transform().SetAsLastSibling(); }},
      {"re-parents itself on creation", false,
       [](GameObject& self, GameObject& to) { self.transform().SetParent(&to.transform()); }},
      {"moves itself last on enable", true,
       [](GameObject& self, GameObject&) { self.transform().SetAsLastSibling(); }},
      {"becomes a root on enable", true,
       [](GameObject& self, GameObject&) { self.transform().SetParent(nullptr); }},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartEmpty();
    GameObject& elsewhere = engine().CreateObject("Elsewhere");
    GameObject& p = engine().CreateObject("P");
    // Made inactive before it has children, so their creation and enable steps wait for the
    // SetActive(true) below and run within one walk.
    p.SetActive(false);
    GameObject& a = engine().CreateObject("A", &p);
    for (const char* n : {"B", "C"}) engine().CreateObject(n, &p).AddComponent<Probe>();
    a.AddComponent<Hook>();
    auto& table = c.inEnableStep ? hooks().enable : hooks().awake;
    table["A"] = [&, move = c.move](engine::Component& self) {
      // Both tables are emptied before the move, so steps caused by the move itself do not move A
      // again.
      hooks().awake.clear();
      hooks().enable.clear();
      move(self.gameObject(), elsewhere);
    };
    p.SetActive(true);
    for (const char* n : {"P/B", "P/C"}) {
      // The lookup by path also proves that the sibling is still a child of P.
      GameObject* sibling = engine().FindByPath(n);
      ASSERT_NE(sibling, nullptr) << n;
      EXPECT_TRUE(sibling->activeInHierarchy()) << n;
    }
    EXPECT_TRUE(Saw("B.OnEnable"));
    EXPECT_TRUE(Saw("C.OnEnable"));
    EXPECT_TRUE(a.activeInHierarchy());
    // Ends this row's engine so the next row can start another. The framework calls TearDown once
    // more after the last row, so it has to cope with a repeated call.
    TearDown();
  }
}

// Deactivation reaches the child before the parent's own components. C's disable step turns P on
// again at that point, so P's Probe has not been disabled yet and must not get an enable step
// either.
TEST_F(ActivationWalkTest, AParentReactivatedByADisableStepStaysInTheFrame) {
  StartEmpty();
  GameObject& p = engine().CreateObject("P");
  p.AddComponent<Probe>();
  GameObject& c = engine().CreateObject("C", &p);
  c.AddComponent<Probe>();
  c.AddComponent<Hook>();
  hooks().disable["C"] = [&](engine::Component&) {
    // The hook acts once, otherwise the real deactivation at the end would be undone too.
    hooks().disable.clear();
    p.SetActive(true);
  };
  RunFrames(1);
  TakeLines();
  p.SetActive(false);
  EXPECT_EQ(TakeLines(), (Lines{"C.OnDisable", "C.OnEnable"}))
      << "the parent never loses its enable step, the child gets its own back";
  EXPECT_TRUE(p.activeInHierarchy());
  EXPECT_TRUE(p.GetComponent<Probe>()->isActiveAndEnabled());
  RunFrames(1);
  EXPECT_TRUE(Saw("P.Update"));
  EXPECT_TRUE(Saw("C.Update"));
  // And it still leaves the frame when it is deactivated for real.
  TakeLines();
  p.SetActive(false);
  RunFrames(1);
  // The exact match also shows that neither object gets an Update in that frame.
  EXPECT_EQ(TakeLines(), (Lines{"C.OnDisable", "P.OnDisable"}));
}

TEST_F(ActivationWalkTest, RoutinesOfAnObjectReactivatedMidDeactivationKeepRunning) {
  StartEmpty();
  GameObject& p = engine().CreateObject("P");
  Probe& probe = p.AddComponent<Probe>();
  GameObject& c = engine().CreateObject("C", &p);
  c.AddComponent<Hook>();
  RunFrames(1);
  int resumes = 0;
  // The counter is passed as a parameter because the coroutine frame keeps its parameters, while
  // captures would die with the temporary lambda.
  probe.StartCoroutine([](int& n) -> engine::Routine {
    for (;;) {
      co_await engine::NextFrame();
      ++n;
    }
  }(resumes));
  hooks().disable["C"] = [&](engine::Component&) {
    hooks().disable.clear();
    p.SetActive(true);
  };
  p.SetActive(false);
  RunFrames(3);  // started between frames 0 and 1: resumes in frames 2 and 3
  // Had the interrupted deactivation stopped P's routines, the count would have stayed 0.
  EXPECT_EQ(resumes, 2);
}

}  // namespace
