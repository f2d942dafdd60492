/*
 * Runs the fixture game under an autopilot plan and judges each run by two things: the
 * LaunchResult it returns and the trace lines it wrote. A test swaps the plan by replacing one
 * entry in the content's file map, so the scenes and objects stay those of the fixture. The trace
 * stream and the app outlive the run, which lets a test search the text afterwards and compare
 * frame numbers. The last tests need no app: they hand plan text straight to the parser and check
 * its error messages or the steps it read.
 */
#include <gtest/gtest.h>

#include "app/autopilot/autopilot_plan.h"
#include "app_test_support.h"
#include "platform/core/data_error.h"

namespace {

using apptest::AppTest;
using apptest::Lines;

// The frame number of a trace line.
int64_t FrameOf(const std::string& line) {
  // The key with its quotes and colon is 8 characters long, so the number starts at at + 8. stoll
  // stops at the first character that is not a digit: "frame":30,"kind" gives 30. The line must
  // contain the key.
  const auto at = line.find("\"frame\":");
  return std::stoll(line.substr(at + 8));
}

class AutopilotTest : public AppTest {
 protected:
  // The fixture content with another autopilot plan.
  static std::shared_ptr<const engine::Content> ContentWithPlan(const std::string& plan) {
    auto files = engine::Content::ReadDirectory(apptest::FixtureContentDir());
    // Overwrites only this entry; the plan text is not parsed until the content is used.
    files["autopilot.json"] = plan;
    return engine::Content::FromFiles(files, "fixture");
  }
  app::LaunchResult Run(std::shared_ptr<const engine::Content> content, app::LaunchOptions o = {}) {
    // A fresh stream for each run, so counts of trace lines never include an earlier run. The app
    // shares ownership of it, and the member keeps it readable after Run returns.
    trace_ = std::make_shared<std::ostringstream>();
    app_ = std::make_unique<app::App>(std::move(content), platform::World::Default(), o,
                                      std::nullopt, trace_);
    return app_->Run();
  }

  std::shared_ptr<std::ostringstream> trace_;
  std::unique_ptr<app::App> app_;
};

TEST_F(AutopilotTest, PlaysEachSceneInTurn) {
  const app::LaunchResult r = Run(FixtureContent());
  EXPECT_EQ(r.reason, app::LaunchResult::Reason::Quit);
  EXPECT_TRUE(r.reachedGoal);
  EXPECT_EQ(r.levelsUnlocked, 2);
  const std::string t = trace_->str();
  const auto play = Lines(t, R"("object":"Canvas/Play","source":"queued","result":"clicked")");
  const auto game = Lines(t, R"("step":"activated","index":1,"name":"Game")");
  const auto unlock = Lines(t, R"("object":"Unlock","source":"queued","result":"clicked")");
  const auto panel = Lines(t, R"("kind":"active","path":"Panel","value":true)");
  const auto exit = Lines(t, R"("object":"Panel/Exit","source":"queued","result":"clicked")");
  // These are ASSERTs because the checks below index element 0; an EXPECT would go on and read an
  // empty vector.
  ASSERT_EQ(play.size(), 1u);
  ASSERT_EQ(game.size(), 1u);
  ASSERT_EQ(unlock.size(), 1u);
  ASSERT_EQ(panel.size(), 1u);
  ASSERT_EQ(exit.size(), 1u);
  // 0.5 s after the menu activated at launch.
  EXPECT_EQ(FrameOf(play[0]), 30);
  // 0.25 s (15 frames) after the game scene activated.
  EXPECT_EQ(FrameOf(unlock[0]), FrameOf(game[0]) + 15);
  // Due 0.25 s after the unlock, but held back until the panel is active.
  EXPECT_GT(FrameOf(panel[0]), FrameOf(unlock[0]) + 15);
  // The waiting step is already past its delay, so it clicks on the very next frame after the
  // panel turns active.
  EXPECT_EQ(FrameOf(exit[0]), FrameOf(panel[0]) + 1);
  EXPECT_EQ(Lines(t, R"("kind":"quit")").size(), 1u);
}

// The click falls due at 0.5 s and finds no object. That is logged, not fatal, and uses up the
// last step, so the idle time runs from there: 0.5 + 1.5 = 2.0 s.
TEST_F(AutopilotTest, IdleOnceOutOfMovesForItsIdleTime) {
  const app::LaunchResult r = Run(ContentWithPlan(R"({"idleSeconds": 1.5, "scenes": {"Menu": [
      {"click": "Canvas/Gone", "after": 0.5}]}})"));
  EXPECT_EQ(r.reason, app::LaunchResult::Reason::Idle);
  EXPECT_EQ(r.description, "autopilot idle for 1.5 s");
  EXPECT_NEAR(r.seconds, 2.0, 1e-9);
  // The backslashes are part of the searched text: the message sits inside a JSON string, where
  // its quotes are escaped. The message counts steps from 1, while parse errors index them from 0.
  EXPECT_EQ(Lines(trace_->str(), R"(autopilot: Menu step 1: no object at \"Canvas/Gone\" to click)")
                .size(),
            1u);
}

TEST_F(AutopilotTest, WithoutStepsForTheSceneItIsIdleAfterItsIdleTime) {
  // The plan leaves out idleSeconds as well, so the default applies, counted from the start of the
  // launch.
  const app::LaunchResult r = Run(ContentWithPlan(R"({"scenes": {}})"));
  EXPECT_EQ(r.reason, app::LaunchResult::Reason::Idle);
  EXPECT_NEAR(r.seconds, app::AutopilotPlan::kDefaultIdleSeconds, 1e-9);
}

TEST_F(AutopilotTest, AWaitingStepIsNotIdle) {
  // The step waits for an object that never becomes active: only the safety limit ends it.
  app::LaunchOptions o;
  // Well beyond the plan's idle time of 1 s. If waiting counted as idle, the run would end at
  // about 1 s with reason Idle and never get here.
  o.timeLimit = 5.0;
  const app::LaunchResult r = Run(ContentWithPlan(R"({"idleSeconds": 1, "scenes": {"Menu": [
      {"click": "Canvas/Play", "when": "Canvas/Hidden"}]}})"),
                                  o);
  EXPECT_EQ(r.reason, app::LaunchResult::Reason::TimeLimit);
  EXPECT_EQ(Lines(trace_->str(), R"("kind":"ui_click")").size(), 0u);
}

struct BadPlan {
  const char* text;
  const char* message;
  // googletest finds this by argument-dependent lookup and prints the plan text for a failing case
  // instead of the raw bytes of the struct.
  friend void PrintTo(const BadPlan& b, std::ostream* os) { *os << b.text; }
};

class AutopilotPlanErrors : public ::testing::TestWithParam<BadPlan> {};

TEST_P(AutopilotPlanErrors, NameTheFileAndPlace) {
  // Passing the scene names makes Parse reject a plan for a scene outside the list; the "Shop"
  // case depends on it.
  const std::vector<std::string> scenes = {"Menu", "Game"};
  try {
    app::AutopilotPlan::Parse(GetParam().text, "autopilot.json", &scenes);
    // FAIL returns from the test rather than throwing, so the catch below does not see it. An
    // exception of another type is not caught here either and fails the test in the runner.
    FAIL() << "no error for " << GetParam().text;
  } catch (const platform::DataError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// Each message is compared whole, so the place must be exact: the second step of Menu is
// scenes.Menu[1], and a bad value adds its key, as in scenes.Menu[1].after.
INSTANTIATE_TEST_SUITE_P(
    Table, AutopilotPlanErrors,
    ::testing::Values(
        BadPlan{R"({"scenes": {"Shop": []}})",
                "autopilot.json: scenes.Shop: no scene named \"Shop\" in the build (scenes: "
                "Menu, Game)"},
        BadPlan{R"({"scenes": {"Menu": {"click": "A"}}})",
                "autopilot.json: scenes.Menu: expected an array"},
        BadPlan{R"({"scenes": {"Menu": [{"after": 1}]}})",
                "autopilot.json: scenes.Menu[0]: a step needs \"click\" (an object path)"},
        BadPlan{R"({"scenes": {"Menu": [{"click": "A"}, {"click": "B", "after": "1s"}]}})",
                "autopilot.json: scenes.Menu[1].after: expected a number"},
        BadPlan{R"({"scenes": {"Menu": [{"click": "A", "tap": true}]}})",
                "autopilot.json: scenes.Menu[0].tap: unknown key (expected one of: click, "
                "after, when)"},
        BadPlan{R"({"idleSeconds": -1})",
                "autopilot.json: idleSeconds: expected a number from 0 to 86400"}));

// No scene list is passed here, and the names are accepted as they stand. A scene without an entry
// gives an empty list, not an error.
TEST(AutopilotPlan, ReadsStepsInOrder) {
  const app::AutopilotPlan p = app::AutopilotPlan::Parse(
      R"({"idleSeconds": 4, "scenes": {"Menu": [{"click": "A", "after": 1},
                                                 {"click": "B", "when": "C"}]}})",
      "autopilot.json");
  EXPECT_DOUBLE_EQ(p.idleSeconds, 4.0);
  const auto& steps = p.StepsFor("Menu");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].click, "A");
  EXPECT_DOUBLE_EQ(steps[0].after, 1.0);
  EXPECT_FALSE(steps[0].when.has_value());
  // Compares an optional with a string, which is true only if the optional holds a value.
  EXPECT_EQ(steps[1].when, "C");
  EXPECT_TRUE(p.StepsFor("Game").empty());
}

}  // namespace
