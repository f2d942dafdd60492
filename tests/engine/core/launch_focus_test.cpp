// What focus and pause listeners hear at launch and when they start later.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine_fixture.h"

using namespace enginetest;
using engine::GameObject;
using Lines = std::vector<std::string>;

namespace {

class LaunchFocusTest : public EngineFixture {
 protected:
  // Looks at the lines gathered since the last TakeLines, so a count of 0 may cover only the
  // latest part of a test.
  long Count(const std::string& line) { return std::count(lines().begin(), lines().end(), line); }
};

TEST_F(LaunchFocusTest, LaterComponentsHearPauseBeforeStartButNoSecondFocus) {
  StartEmpty();
  engine().CreateObject("Early").AddComponent<Probe>();
  std::vector<std::string> records;
  engine().trace().SetListener([&](const engine::Trace::Fields& r) {
    if (r["kind"] == "focus") records.push_back(r.dump());
  });
  RunFrames(3);
  EXPECT_EQ(Count("Early.Focus(true)"), 1);
  EXPECT_EQ(records,
            (Lines{R"({"t":0.0,"frame":0,"kind":"focus","value":true,"cause":"launch"})"}));
  GameObject& late = engine().CreateObject("Late");
  Probe& probe = late.AddComponent<Probe>();
  probe.SetEnabled(false);  // greeting and start wait for the enable
  RunFrames(2);
  // Drops what Late noted when it was added, along with Early's launch lines. The counts below
  // therefore cover the time from the enable onwards.
  TakeLines();
  probe.SetEnabled(true);
  RunFrames(1);
  // Compares just the first three lines, because the per-frame steps of both probes follow them.
  EXPECT_EQ(Lines(lines().begin(), lines().begin() + 3),
            (Lines{"Late.OnEnable", "Late.Pause(false)", "Late.Start"}));
  RunFrames(5);
  EXPECT_EQ(Count("Late.Pause(false)"), 1);
  EXPECT_EQ(Count("Late.Focus(true)"), 0);
  // Early's launch focus was taken away above; a line here would mean that Late's start had sent
  // it again.
  EXPECT_EQ(Count("Early.Focus(true)"), 0);
}

TEST_F(LaunchFocusTest, ALaunchWithoutFocusHearsNoFocusOrGreeting) {
  StartEmpty();
  engine().CreateObject("O").AddComponent<Probe>();
  std::vector<std::string> records;
  engine().trace().SetListener([&](const engine::Trace::Fields& r) {
    if (r["kind"] == "focus") {
      records.push_back(r["cause"].get<std::string>() + " " + r["value"].dump());
    }
  });
  // Set before the first frame, so the launch itself is unfocused: Pause(true) takes the place of
  // the greeting.
  engine().SetFocus(false);
  RunFrames(1);
  EXPECT_EQ(Count("O.Focus(true)"), 0);
  EXPECT_EQ(Count("O.Pause(false)"), 0);
  EXPECT_EQ(Count("O.Pause(true)"), 1);
  TakeLines();
  engine().SetFocus(true);
  RunFrames(1);
  EXPECT_EQ(Lines(lines().begin(), lines().begin() + 2),
            (Lines{"O.Pause(false)", "O.Focus(true)"}));
  // Both records carry the cause "change"; no "launch" record is written when the engine starts
  // without focus.
  EXPECT_EQ(records, (Lines{"change false", "change true"}));
}

}  // namespace
