#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/autopilot/autopilot_plan.h"

namespace engine {
class Engine;
}

namespace app {

// Plays an AutopilotPlan into one launch: in each activated scene it takes that scene's steps in
// order, at most one per frame. A step is due once its `after` seconds (unscaled) have passed
// since the scene activated or since the step before, and its `when` object is active; it then
// queues a click on its object (a missing object is a warning, and the step is passed).
// Out of steps, the autopilot becomes idle after the plan's idle time.
//
// Frame points: OnSceneActivated() from the scene-loaded notification of single-mode loads;
// Step() in the input step, after the input state's BeginFrame() and before the UI processes
// clicks.
class AutopilotDriver {
 public:
  explicit AutopilotDriver(AutopilotPlan plan) : plan_(std::move(plan)) {}

  void OnSceneActivated(std::string_view scene, double now);
  void Step(engine::Engine& engine);

  // Out of steps (or waiting in a scene without any) since a time.
  bool outOfMoves() const;
  // Out of moves for at least the plan's idle time.
  bool Idle(double now) const;
  const AutopilotPlan& plan() const { return plan_; }

 private:
  AutopilotPlan plan_;
  std::string scene_;
  std::vector<AutopilotStep> steps_;  // the current scene's
  std::size_t next_ = 0;
  double since_ = 0.0;  // scene activation or the latest step
};

}  // namespace app
