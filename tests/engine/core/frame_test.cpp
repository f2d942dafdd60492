/*
 * Checks when waiting routines, delayed calls and the clock move on as frames are run by hand.
 * Each test starts work on one Waiter, runs a number of frames and compares the lines it left in
 * its list, mostly tagged with the frame number. Frames count from 0 and last 1/60 second, so a
 * wait of 0.5 seconds ends in frame 30. Tests that end or destroy something also check that the
 * engine's count of routines or delayed calls falls to zero.
 */
#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/engine_fixture.h"

using namespace enginetest;
using engine::GameObject;
using engine::Handle;
using engine::Routine;

namespace {

class Waiter : public engine::Component {
 public:
  std::vector<std::string> seen;
  bool flag = false;
  void Ping() { seen.push_back("ping@" + std::to_string(engine().time().frameCount)); }

  Routine Frames() {
    seen.push_back("begin");
    co_await engine::NextFrame();
    seen.push_back("f" + std::to_string(engine().time().frameCount));
    co_await engine::NextFrame();
    seen.push_back("f" + std::to_string(engine().time().frameCount));
  }
  // One body serves both clocks, so the two waits can differ only in the time they follow.
  Routine Seconds(double s, bool real) {
    if (real) {
      co_await engine::WaitForSecondsRealtime(s);
    } else {
      co_await engine::WaitForSeconds(s);
    }
    seen.push_back("after@" + std::to_string(engine().time().frameCount));
  }
  Routine Until() {
    // The predicate reads the member through this, so a test can end the wait by setting the flag
    // between frames.
    co_await engine::WaitUntil([this] { return flag; });
    seen.push_back("flag@" + std::to_string(engine().time().frameCount));
  }
  Routine Child() {
    seen.push_back("child");
    co_await engine::NextFrame();
    seen.push_back("child done");
  }
  Routine Parent() {
    // Awaiting the routine directly nests it in this one, with no StartCoroutine and no handle of
    // its own.
    co_await Child();
    seen.push_back("parent resumed");
  }
  Routine EndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    seen.push_back("eof@" + std::to_string(engine().time().frameCount));
  }
  // Never ends by itself, so when its ticks cease, something stopped it.
  Routine Forever() {
    for (;;) {
      co_await engine::NextFrame();
      seen.push_back("tick");
    }
  }
};

class FrameTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Invoke finds its target by this registered name; an unregistered one only logs an error.
    engine::Registry::Global().Register<Waiter>("Waiter").Op("Ping", &Waiter::Ping);
    StartEmpty();
    obj_ = Handle<GameObject>(engine().CreateObject("W"));
    w_ = Handle<Waiter>(obj_->AddComponent<Waiter>());
  }
  // Valid only while the component lives: tests that destroy it look at the engine's counts
  // afterwards, not at w().
  Waiter& w() { return *w_; }
  Handle<GameObject> obj_;
  Handle<Waiter> w_;
};

TEST_F(FrameTest, RoutineBodyRunsToItsFirstWaitThenOncePerFrame) {
  w().StartCoroutine(w().Frames());
  EXPECT_EQ(w().seen, (std::vector<std::string>{"begin"}));
  // Runs frames 0, 1 and 2. The routine began before frame 0, so its first NextFrame ends in frame
  // 1.
  RunFrames(3);
  EXPECT_EQ(w().seen, (std::vector<std::string>{"begin", "f1", "f2"}));
}

TEST_F(FrameTest, ScaledWaitsStopAtTimeScaleZeroRealtimeWaitsDoNot) {
  w().StartCoroutine(w().Seconds(0.5, false));
  w().StartCoroutine(w().Seconds(0.5, true));
  engine().SetTimeScale(0.0f);
  RunFrames(60);
  EXPECT_EQ(w().seen, (std::vector<std::string>{"after@30"}));
  engine().SetTimeScale(1.0f);
  // The scaled wait made no progress in frames 0 to 59, so its 30 frames count from frame 60 and
  // end in frame 90.
  RunFrames(40);
  EXPECT_EQ(w().seen.size(), 2u);
  EXPECT_EQ(w().seen[1], "after@90");
}

TEST_F(FrameTest, PredicateNestedAndEndOfFrameWaits) {
  w().StartCoroutine(w().Until());
  w().StartCoroutine(w().Parent());
  w().StartCoroutine(w().EndOfFrame());
  RunFrames(2);
  w().flag = true;
  RunFrames(1);
  // The end-of-frame wait is over in frame 0 already, while NextFrame holds the child until frame
  // 1. The parent resumes in the same frame as its child ends, ahead of the flag set for frame 2.
  EXPECT_EQ(w().seen,
            (std::vector<std::string>{"child", "eof@0", "child done", "parent resumed", "flag@2"}));
}

TEST_F(FrameTest, EveryWaiterResumesAndStoppingAParentStopsItsNestedRoutine) {
  auto child = w().StartCoroutine(w().Child());
  // The handle and tag are taken by value and so live in the routine itself. The captured this
  // lives in the lambda object, which must therefore outlast the routines made from it.
  auto waitOn = [this](engine::RoutineHandle h, std::string tag) -> Routine {
    co_await engine::WaitFor(h);
    w().seen.push_back(tag);
  };
  w().StartCoroutine(waitOn(child, "first"));
  w().StartCoroutine(waitOn(child, "second"));
  RunFrames(2);
  EXPECT_EQ(w().seen, (std::vector<std::string>{"child", "child done", "first", "second"}));

  w().seen.clear();
  auto parent = w().StartCoroutine(w().Parent());
  w().StopCoroutine(parent);
  RunFrames(2);
  EXPECT_EQ(w().seen, (std::vector<std::string>{"child"})) << "the nested routine ended too";
  EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(FrameTest, RoutinesStopOnRequestDeactivationAndDestructionButNotOnDisable) {
  auto r = w().StartCoroutine(w().Forever());
  RunFrames(2);
  w().SetEnabled(false);
  RunFrames(2);
  // Started before frame 0: ticks in frames 1, 2 and 3.
  EXPECT_EQ(w().seen.size(), 3u) << "disabling the component does not stop it";
  w().StopCoroutine(r);
  RunFrames(2);
  EXPECT_EQ(w().seen.size(), 3u);

  // Enabled again, so that only the deactivation can account for the missing ticks.
  w().SetEnabled(true);
  w().StartCoroutine(w().Forever());
  obj_->SetActive(false);
  RunFrames(2);
  EXPECT_EQ(w().seen.size(), 3u) << "deactivating the object stops it";
  EXPECT_FALSE(w().StartCoroutine(w().Forever())) << "no routine starts on an inactive object";

  // Needed first, since an inactive object would refuse the routine and the destruction would have
  // nothing to stop.
  obj_->SetActive(true);
  w().StartCoroutine(w().Forever());
  engine().Destroy(*obj_);
  RunFrames(3);
  EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(FrameTest, DelayedCallsCountScaledTimeAndFireOnDisabledOrInactive) {
  w().Invoke("Ping", 0.1f);
  w().SetEnabled(false);
  obj_->SetActive(false);
  // Runs frames 0 to 5; the call is due at 0.1 seconds, which is frame 6.
  RunFrames(6);
  EXPECT_TRUE(w().seen.empty());
  RunFrames(1);
  EXPECT_EQ(w().seen, (std::vector<std::string>{"ping@6"}));
  engine().SetTimeScale(0.0f);
  w().Invoke("Ping", 0.0f);
  RunFrames(10);
  EXPECT_EQ(w().seen.size(), 1u) << "nothing fires at time scale 0";
}

TEST_F(FrameTest, RepeatingTimersCancelByNameOrAllAndDieWithTheComponent) {
  w().InvokeRepeating("Ping", 0.0f, 0.25f);
  EXPECT_TRUE(w().IsInvoking("Ping"));
  // Runs frames 0 to 30, with calls in frames 0, 15 and 30.
  RunFrames(31);
  EXPECT_EQ(w().seen.size(), 3u);  // 0, 0.25, 0.5
  w().CancelInvoke("Ping");
  EXPECT_FALSE(w().IsInvoking());
  RunFrames(30);
  EXPECT_EQ(w().seen.size(), 3u);
  w().InvokeRepeating("Ping", 0.0f, 0.25f);
  // Destroys the component alone; its object stays.
  engine().Destroy(w());
  RunFrames(30);
  EXPECT_EQ(engine().invoker().count(), 0u);
}

TEST_F(FrameTest, UnknownOperationIsAnErrorAndSchedulesNothing) {
  std::vector<std::string> errors;
  engine().log().AddListener([&](engine::LogLevel l, const std::string& t) {
    if (l == engine::LogLevel::Error) errors.push_back(t);
  });
  w().Invoke("Nope", 0.1f);
  // The error comes from Invoke itself, before any frame has run, and names the component type
  // with the operation.
  EXPECT_EQ(errors,
            (std::vector<std::string>{"Trying to Invoke method: Waiter.Nope couldn't be called."}));
  EXPECT_EQ(engine().invoker().count(), 0u);
}

TEST_F(FrameTest, ClockScaledUnscaledSinceLoadAndDates) {
  engine().SetTimeScale(0.5f);
  RunFrames(60);
  const auto& t = engine().time();
  // Frames 0 to 59 have run, and the count already stands at the next one.
  EXPECT_EQ(t.frameCount, 60);
  EXPECT_NEAR(t.unscaledTime, 1.0, 1e-9);
  EXPECT_NEAR(t.time, 0.5, 1e-9);
  EXPECT_NEAR(t.timeSinceLevelLoad, 0.5, 1e-9);
  EXPECT_FLOAT_EQ(t.deltaTime, 0.5f / 60.0f);
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 1.0f / 60.0f);
  // The smoothed frame times: the scaled one follows the time scale, the unscaled one does not.
  EXPECT_NEAR(t.smoothDeltaTime, 0.5f / 60.0f, 1e-6);
  EXPECT_FLOAT_EQ(t.smoothUnscaledDeltaTime, 1.0f / 60.0f);
  double start = 0;
  ASSERT_TRUE(engine::DateTime::ParseUtc("2027-03-01T23:59:30Z", start));
  // The second argument is the local offset in minutes: 120 shows up as +02:00 below.
  engine::Clock clock(start, 120);
  // 31 seconds after 23:59:30 crosses midnight, so the date must move too.
  EXPECT_EQ(clock.UtcNow(31.0).ToString(), "2027-03-02 00:00:01");
  EXPECT_EQ(clock.Now(0.0).ToIso(), "2027-03-02T01:59:30+02:00");
  // The weekday follows the local date: in UTC it is still Monday, 1 March.
  EXPECT_EQ(clock.Now(0.0).dayOfWeek, 2);  // a Tuesday
  // A day that the month doesn't have is refused, not carried over into March.
  EXPECT_FALSE(engine::DateTime::ParseUtc("2027-02-30T00:00:00Z", start));
}

}  // namespace
