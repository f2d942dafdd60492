// Routines on re-entrant paths: predicates that throw or stop their own routine, stopping and
// restarting from inside a routine, and the pause rule shared with delayed calls.
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/engine_fixture.h"

using namespace enginetest;
using engine::GameObject;
using engine::Handle;
using engine::Routine;
using engine::RoutineHandle;
using Lines = std::vector<std::string>;

namespace {

class Runner : public engine::Component {
 public:
  std::function<void(Runner&)> onEnable;  // what the enable step does, set by a test
  RoutineHandle self;

  void OnEnable() override {
    if (onEnable) onEnable(*this);
  }
  void Ping() { Note("ping"); }
  void Note(const std::string& what) {
    journal().Add(name() + "." + what + "@" + std::to_string(engine().time().frameCount));
  }

  Routine Loop(std::string tag) {
    for (;;) {
      co_await engine::NextFrame();
      Note(tag);
    }
  }
  template <class Wait>
  Routine WaitThen(Wait wait, std::string tag) {
    co_await std::move(wait);
    Note(tag);
  }
};

class RoutineTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Registry::Global().Register<Runner>("Runner").Op("Ping", &Runner::Ping);
    StartEmpty();
    engine().log().AddListener([this](engine::LogLevel l, const std::string& t) {
      if (l == engine::LogLevel::Error) errors_.push_back(t);
    });
  }
  Runner& Make(const std::string& name) {
    return engine().CreateObject(name).AddComponent<Runner>();
  }
  Lines errors_;
};

TEST_F(RoutineTest, ThrowingPredicateEndsItsRoutineWithTheRoutineErrorLine) {
  Handle<GameObject> gone(engine().CreateObject("Gone"));
  Runner& r = Make("R");
  // Both read a destroyed object through a handle once it is gone.
  const RoutineHandle until = r.StartCoroutine(
      r.WaitThen(engine::WaitUntil([gone] { return !gone->activeSelf(); }), "until"));
  const RoutineHandle whileForm = r.StartCoroutine(
      r.WaitThen(engine::WaitWhile([gone] { return gone->activeSelf(); }), "while"));
  auto waitFor = [&r](RoutineHandle h) -> Routine {
    co_await engine::WaitFor(h);
    r.Note("waiter");
  };
  r.StartCoroutine(waitFor(until));
  r.StartCoroutine(r.Loop("tick"));
  engine().Destroy(*gone);
  RunFrames(1);  // the predicates still read a live object in frame 0
  ASSERT_TRUE(errors_.empty());

  EXPECT_NO_THROW(RunFrames(3));
  const std::string line = "Exception in routine: the object of this reference has been destroyed";
  EXPECT_EQ(errors_, (Lines{line, line}));
  EXPECT_FALSE(engine().routines().IsRunning(until));
  EXPECT_FALSE(engine().routines().IsRunning(whileForm));
  EXPECT_EQ(TakeLines(), (Lines{"R.waiter@1", "R.tick@1", "R.tick@2", "R.tick@3"}))
      << "the routine ends like one whose body threw; the others go on";
}

// Parameters, unlike a lambda's captures, live in the routine's frame.
Routine StopsItselfInItsPredicate(Runner& r, std::function<void(Runner&)> stop) {
  int polls = 0;  // a frame local the predicate still uses after stopping
  co_await engine::WaitUntil([&] {
    stop(r);
    return ++polls > 0;
  });
  r.Note("resumed");
}

TEST_F(RoutineTest, PredicateThatStopsItsOwnRoutineNeverResumesIt) {
  using Stop = std::function<void(Runner&)>;
  const std::vector<std::pair<std::string, Stop>> cases = {
      {"ByHandle", [](Runner& r) { r.StopCoroutine(r.self); }},
      {"All", [](Runner& r) { r.StopAllCoroutines(); }},
      {"Deactivate", [](Runner& r) { r.gameObject().SetActive(false); }},
  };
  for (const auto& [name, stop] : cases) {
    Runner& r = Make(name);
    r.self = r.StartCoroutine(StopsItselfInItsPredicate(r, stop));
    ASSERT_TRUE(engine().routines().IsRunning(r.self)) << name;
  }
  RunFrames(3);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(RoutineTest, RoutinesRestartedFromInsideARoutineStillStopWithTheObject) {
  // Stop every routine, then start one again.
  Runner& restart = Make("Restart");
  restart.StartCoroutine(restart.Loop("old"));
  auto restarter = [&restart]() -> Routine {
    restart.StopAllCoroutines();
    restart.StartCoroutine(restart.Loop("new"));
    co_await engine::NextFrame();
    restart.Note("restarter survived");
  };
  restart.StartCoroutine(restarter());
  // Toggle the own object, whose enable step starts a loop.
  Runner& toggle = Make("Toggle");
  toggle.onEnable = [](Runner& r) { r.StartCoroutine(r.Loop("loop")); };
  auto toggler = [&toggle]() -> Routine {
    co_await engine::NextFrame();
    toggle.gameObject().SetActive(false);
    toggle.gameObject().SetActive(true);
    co_await engine::NextFrame();
    toggle.Note("toggler survived");
  };
  toggle.StartCoroutine(toggler());
  Runner& bystander = Make("Bystander");
  bystander.StartCoroutine(bystander.Loop("by"));

  RunFrames(3);
  EXPECT_EQ(TakeLines(), (Lines{"Restart.new@1", "Bystander.by@1", "Restart.new@2",
                                "Bystander.by@2", "Toggle.loop@2"}));
  restart.gameObject().SetActive(false);
  toggle.gameObject().SetActive(false);
  RunFrames(2);
  EXPECT_EQ(TakeLines(), (Lines{"Bystander.by@3", "Bystander.by@4"}));
  EXPECT_EQ(engine().routines().count(), 1u);
}

TEST_F(RoutineTest, EndedRoutinesLeaveNoHandleOrOwnerEntryThatReachesANewerOne) {
  Runner& r = Make("R");
  auto quick = [](Runner& owner) -> Routine {
    owner.Note("quick");
    co_return;
  };
  // Many routines that end at once, then one that keeps running on the same component.
  std::vector<RoutineHandle> ended;
  for (int i = 0; i < 40; ++i) ended.push_back(r.StartCoroutine(quick(r)));
  RunFrames(1);  // the ended routines' slots are free again after the frame
  const RoutineHandle loop = r.StartCoroutine(r.Loop("loop"));
  for (RoutineHandle h : ended) {
    EXPECT_FALSE(engine().routines().IsRunning(h));
    r.StopCoroutine(h);
  }
  EXPECT_TRUE(engine().routines().IsRunning(loop)) << "an old handle stopped a newer routine";
  TakeLines();
  RunFrames(2);  // started between frames 0 and 1: first resumed in frame 2
  EXPECT_EQ(TakeLines(), (Lines{"R.loop@2"}));
  r.gameObject().SetActive(false);
  EXPECT_FALSE(engine().routines().IsRunning(loop));
  EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(RoutineTest, EveryRoutineOfAComponentStopsAfterItsFirstOneEnded) {
  // The first routine of a component ends while later ones run; a routine started afterwards
  // takes the first one's place. Each way of stopping a component's routines reaches all three.
  using Stop = std::function<void(Runner&)>;
  const std::vector<std::pair<std::string, Stop>> cases = {
      {"All", [](Runner& r) { r.StopAllCoroutines(); }},
      {"Deactivate", [](Runner& r) { r.gameObject().SetActive(false); }},
      {"Destroy", [this](Runner& r) { engine().Destroy(r); }},
  };
  for (const auto& [name, stop] : cases) {
    SCOPED_TRACE(name);
    Runner& r = Make(name);
    auto once = []() -> Routine { co_await engine::NextFrame(); };
    const RoutineHandle first = r.StartCoroutine(once());
    const std::vector<RoutineHandle> loops = {r.StartCoroutine(r.Loop("a")),
                                              r.StartCoroutine(r.Loop("b"))};
    RunFrames(2);
    ASSERT_FALSE(engine().routines().IsRunning(first));
    const RoutineHandle late = r.StartCoroutine(r.Loop("c"));
    stop(r);
    RunFrames(1);
    for (RoutineHandle h : loops) EXPECT_FALSE(engine().routines().IsRunning(h));
    EXPECT_FALSE(engine().routines().IsRunning(late));
    EXPECT_EQ(engine().routines().count(), 0u);
    TakeLines();
  }
}

TEST_F(RoutineTest, ScaledWaitsAndDelayedCallsShareThePauseRule) {
  // A zero wait, and a deadline that falls due in the frame where the scale drops to 0.
  for (const auto& [delay, framesBeforePause] : {std::pair{0.0f, 0}, std::pair{0.5f, 30}}) {
    SCOPED_TRACE(delay);
    Runner& r = Make("D");
    r.StartCoroutine(r.WaitThen(engine::WaitForSeconds(delay), "wait"));
    r.Invoke("Ping", delay);
    RunFrames(framesBeforePause);
    ASSERT_TRUE(lines().empty());
    engine().SetTimeScale(0.0f);
    RunFrames(5);
    EXPECT_TRUE(lines().empty()) << "nothing scaled resumes or fires at time scale 0";
    engine().SetTimeScale(1.0f);
    const std::string frame = std::to_string(engine().time().frameCount);
    RunFrames(1);
    EXPECT_EQ(TakeLines(), (Lines{"D.wait@" + frame, "D.ping@" + frame}));
    engine().Destroy(r.gameObject());
    RunFrames(1);
  }
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterFramesWithoutAny) {
  // The end-of-frame pass skips its walk while no routine waits for it; every way of starting
  // such a wait must still be seen: between frames, from a frame wait, and again from inside the
  // end-of-frame pass itself.
  Runner& r = Make("R");
  auto repeat = [&r]() -> Routine {
    for (int i = 0; i < 3; ++i) {
      co_await engine::WaitForEndOfFrame();
      r.Note("end");
    }
  };
  auto later = [&r]() -> Routine {
    co_await engine::NextFrame();
    r.Note("next");
    co_await engine::WaitForEndOfFrame();
    r.Note("then end");
  };
  r.StartCoroutine(repeat());
  RunFrames(3);
  EXPECT_EQ(TakeLines(), (Lines{"R.end@0", "R.end@1", "R.end@2"}));
  RunFrames(4);  // frames in which nothing waits for their end
  ASSERT_TRUE(lines().empty());
  r.StartCoroutine(later());
  RunFrames(2);
  EXPECT_EQ(TakeLines(), (Lines{"R.next@8", "R.then end@8"}));
  r.StartCoroutine(repeat());
  RunFrames(1);
  EXPECT_EQ(TakeLines(), (Lines{"R.end@9"}));
  EXPECT_EQ(engine().routines().count(), 1u);
}

}  // namespace
