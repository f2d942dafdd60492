/*
 * Plays short scripts against the fixture content and checks what reached the components, the
 * input system and the trace. RunScript builds a new app, gives it the parsed script and runs it
 * to a fixed time, after which a test reads the app's state and the trace text. Both stay
 * available until the next RunScript call or the end of the test. Frames are 1/60 s long, which
 * ties the times in the scripts to the frame numbers expected in the trace.
 */
#include "app/script/script_driver.h"

#include <gtest/gtest.h>

#include "app/script/script.h"
#include "app_test_support.h"
#include "engine/input/input_system.h"

namespace {

using apptest::AppTest;
using apptest::Lines;

// Keeps the app alive after its run, because the tests look at its objects, input state and log
// once Run has returned.
class ScriptDriverTest : public AppTest {
 protected:
  // Runs the fixture content with a script and no autopilot until `seconds`.
  app::LaunchResult RunScript(const std::string& text, double seconds, int launch = 1) {
    app::LaunchOptions o;
    o.autopilot = false;
    o.index = launch;
    o.until = {app::StopCondition::Parse("time:" + std::to_string(seconds))};
    // A new stream for each run, so trace() holds the records of the latest run alone.
    trace_ = std::make_shared<std::ostringstream>();
    app_ = std::make_unique<app::App>(FixtureContent(), platform::World::Default(), o, std::nullopt,
                                      trace_);
    // The script has to be set before Run. The registry lets the parser check each call against
    // the registered operations, and "s.txt" is the name that the expected messages begin with.
    app_->SetScript(app::Script::Parse(text, "s.txt", &engine::Registry::Global()));
    return app_->Run();
  }
  std::string trace() const { return trace_->str(); }

  std::shared_ptr<std::ostringstream> trace_;
  std::unique_ptr<app::App> app_;
};

TEST_F(ScriptDriverTest, CallsAndFocusReachTheComponents) {
  RunScript(R"(at 0.1 call Probe LaunchProbe.Add 5
frame 12 call Probe LaunchProbe.Add 2
at 0.2 focus lost
at 0.3 focus regained
at 0.35 call Probe LaunchProbe.Hide Canvas/Play
at 0.4 call Probe LaunchProbe.Fail
at 0.4 call Nowhere LaunchProbe.Add 1
at 0.4 call Canvas LaunchProbe.Add 1
)",
            0.5);
  apptest::LaunchProbe* probe = Probe(*app_);
  ASSERT_NE(probe, nullptr);
  // 5 from the line at 0.1 s and 2 from the line at frame 12. The call to Add on Canvas must not
  // count here.
  EXPECT_EQ(probe->total, 7);
  EXPECT_EQ(probe->focusChanges, 3) << "focus at launch, then lost and regained";
  EXPECT_FALSE(app_->engine().FindByPath("Canvas/Play")->activeSelf());
  const std::string t = trace();
  // Each at its own frame: 0.1 s is frame 6; focus changes reach components a frame later.
  EXPECT_EQ(Lines(t, "\"add 5\""),
            std::vector<std::string>{
                R"({"t":0.1,"frame":6,"kind":"log","level":"info","text":"add 5"})"});
  EXPECT_EQ(Lines(t, "\"add 2\"").size(), 1u);
  EXPECT_NE(Lines(t, "\"add 2\"")[0].find("\"frame\":12,"), std::string::npos);
  // The script loses focus at 0.2 s, which is frame 12, and the component logs it in frame 13.
  EXPECT_NE(Lines(t, "focus lost")[0].find("\"frame\":13,"), std::string::npos);
  EXPECT_EQ(Lines(t, R"("kind":"active","path":"Canvas/Play","value":false)").size(), 1u);
  // The three failing lines are due at the same time, and each leaves its own message: one failed
  // call stops neither the lines after it nor the run.
  EXPECT_EQ(Lines(t, "s.txt:6: call LaunchProbe.Fail failed: probe failure").size(), 1u);
  EXPECT_EQ(Lines(t, R"(s.txt:7: call LaunchProbe.Add: no object at \"Nowhere\")").size(), 1u);
  EXPECT_EQ(Lines(t, R"(s.txt:8: call LaunchProbe.Add: \"Canvas\" has no LaunchProbe)").size(), 1u);
}

TEST_F(ScriptDriverTest, ClicksGoThroughTheUi) {
  RunScript(R"(at 0.1 click Canvas/Missing
at 0.1 click Canvas/Hidden
at 0.2 click Canvas/Play
)",
            1.0);
  const std::string t = trace();
  // The trace is JSON, so the quotes around a path appear in it with backslashes.
  EXPECT_EQ(Lines(t, R"(s.txt:1: click: no object at \"Canvas/Missing\")").size(), 1u);
  EXPECT_EQ(
      Lines(t,
            R"("kind":"ui_click","object":"Canvas/Hidden","source":"queued","result":"inactive")")
          .size(),
      1u);
  // A refused click leaves two marks, the ui_click record with its result and this warning. A
  // missing object leaves a warning.
  EXPECT_EQ(Lines(t, R"(click on \"Canvas/Hidden\" refused: inactive)").size(), 1u);
  // The button's binding loads the next scene.
  EXPECT_EQ(
      Lines(t, R"("kind":"ui_click","object":"Canvas/Play","source":"queued","result":"clicked")")
          .size(),
      1u);
  EXPECT_EQ(app_->engine().scenes().GetActiveScene().name(), "Game");
  // One warning for the missing object and one for the hidden one, so the click that worked added
  // none.
  EXPECT_EQ(app_->engine().log().count(engine::LogLevel::Warning), 2u);
}

TEST_F(ScriptDriverTest, InputAndConnectivityReachTheirSystems) {
  RunScript(R"(at 0.1 key Space down
at 0.1 axis Horizontal 0.5
at 0.1 button Fire down
at 0.1 touch down 3 100 200
at 0.2 touch move 3 110 200
at 0.2 connectivity off
at 0.2 touch up 7
)",
            0.5);
  // The script never releases the key or the button, so their state can still be read after the
  // run.
  auto& input = app_->engine().State<engine::InputSystem>();
  EXPECT_TRUE(input.GetKey(engine::KeyCode::Space));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
  EXPECT_TRUE(input.GetButton("Fire"));
  // Finger 3 went down and moved but was not lifted. Lifting finger 7, which was never down, must
  // not remove it.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  EXPECT_EQ(input.GetTouch(0).position, engine::Vector2(110.0f, 200.0f));
  EXPECT_EQ(app_->engine().State<engine::DeviceInfo>().internetReachability,
            engine::NetworkReachability::NotReachable);
  EXPECT_EQ(
      Lines(trace(), R"("kind":"connectivity","reachability":"none","source":"script")").size(),
      1u);
  // Lifting a finger that is not down is the input system's warning.
  EXPECT_EQ(app_->engine().log().count(engine::LogLevel::Warning), 1u);
}

TEST_F(ScriptDriverTest, QuitEndsTheLaunch) {
  const app::LaunchResult r = RunScript("at 0.25 quit\n", 10.0);
  EXPECT_EQ(r.reason, app::LaunchResult::Reason::Quit);
  EXPECT_FALSE(r.reachedGoal);  // time:10 was the goal
  // Frames are numbered from 0 and the frame that quits is counted, so frames 0 to 15 make 16.
  EXPECT_EQ(r.frames, 16);      // quit in frame 15 (0.25 s)
  EXPECT_EQ(Lines(trace(), R"("frame":15,"kind":"quit")").size(), 1u);
}

TEST_F(ScriptDriverTest, LinesForOtherLaunchesAreLeftOut) {
  // The line without a launch number runs in both launches, the other in launch 2 alone. The
  // second total is 10 + 1 = 11 and not 21, because the new app starts with a fresh probe.
  const std::string script =
      "launch 2 at 0.1 call Probe LaunchProbe.Add 1\n"
      "at 0.1 call Probe LaunchProbe.Add 10\n";
  RunScript(script, 0.2, 1);
  EXPECT_EQ(Probe(*app_)->total, 10);
  RunScript(script, 0.2, 2);
  EXPECT_EQ(Probe(*app_)->total, 11);
}

}  // namespace

namespace {

// Lines out of time order in the file still run when due; lines due in one frame run in file
// order, whether due by time or by frame.
TEST_F(ScriptDriverTest, LinesRunWhenDueAndInFileOrderWithinAFrame) {
  // 0.1 s is frame 6 and 0.3 s is frame 18, so each of these frames has one line due by time and
  // one by frame. "c" is first in the file yet runs fourth.
  RunScript(R"(at 0.3 call Probe LaunchProbe.Say "c"
frame 6 call Probe LaunchProbe.Say "a"
at 0.1 call Probe LaunchProbe.Say "b"
at 0.05 call Probe LaunchProbe.Say "early"
frame 18 call Probe LaunchProbe.Say "d"
)",
            0.5);
  std::vector<std::string> said;
  for (const std::string& line : Lines(trace(), R"("level":"warning")")) {
    const auto text = line.find("\"text\":\"");
    const auto frame = line.find("\"frame\":");
    // Both markers are 8 characters long, so adding 8 lands on the value. A record with frame 6
    // and text "a" becomes "6 a".
    said.push_back(line.substr(frame + 8, line.find(',', frame) - frame - 8) + " " +
                   line.substr(text + 8, line.find('"', text + 8) - text - 8));
  }
  EXPECT_EQ(said, (std::vector<std::string>{"3 early", "6 a", "6 b", "18 c", "18 d"}));
}

}  // namespace
