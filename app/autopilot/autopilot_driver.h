#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/autopilot/autopilot_plan.h"
#include "app/autopilot/story_player.h"
#include "platform/world/world_player.h"

namespace engine {
class Engine;
}

namespace app {

// Plays an AutopilotPlan into one launch: in each activated scene it takes that scene's steps in
// order, at most one per frame. A step is due once its `after` seconds (unscaled) have passed
// since the scene activated or since the step before, and its `when` object is active; it then
// queues a click on its object (a missing object is a warning, and the step is passed).
// In a scene without plan steps (or once they are done) the story player plays (StoryPlayer).
// The autopilot becomes idle once it is out of steps and the story player has had nothing to do
// for the plan's idle time.
//
// Frame points: OnSceneActivated() from the scene-loaded notification of single-mode loads;
// Step() in the input step, after the input state's BeginFrame() and before the UI processes
// clicks.
class AutopilotDriver {
 public:
  AutopilotDriver(AutopilotPlan plan, platform::WorldPlayer habits, uint64_t seed)
      : plan_(std::move(plan)), story_(habits, seed) {}

  void OnSceneActivated(std::string_view scene, double now);
  void Step(engine::Engine& engine);

  // Out of steps (or waiting in a scene without any) since a time.
  bool outOfMoves() const;
  // Out of moves for at least the plan's idle time.
  bool Idle(double now) const;
  const AutopilotPlan& plan() const { return plan_; }
  const StoryPlayer& story() const { return story_; }
  StoryPlayer& story() { return story_; }

 private:
  AutopilotPlan plan_;
  StoryPlayer story_;
  std::string scene_;
  std::vector<AutopilotStep> steps_;  // the current scene's
  std::size_t next_ = 0;
  double since_ = 0.0;  // scene activation or the latest step
};

}  // namespace app
