/*
 * Keeps a copy of the active scene's plan steps, an index into it and the time of the latest move;
 * a scene activation resets all three. While steps remain, Step() handles them, and after that it
 * hands each frame to the story player.
 */
#include "app/autopilot/autopilot_driver.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"

namespace app {

namespace {
constexpr double kTolerance = 1e-6;
}

void AutopilotDriver::OnSceneActivated(std::string_view scene, double now) {
  scene_ = std::string(scene);
  steps_ = plan_.StepsFor(scene);
  next_ = 0;
  since_ = now;
  story_.OnSceneActivated(now);
}

bool AutopilotDriver::outOfMoves() const {
  return next_ >= steps_.size();
}

// The wait runs from the later of two times: with the last step at 4 s, the story player idle
// since 6 s and an idle time of 10 s, this turns true at 16 s.
bool AutopilotDriver::Idle(double now) const {
  const double quietSince = std::max(since_, story_.idleSince());
  return outOfMoves() && now + kTolerance >= quietSince + plan_.idleSeconds;
}

void AutopilotDriver::Step(engine::Engine& engine) {
  if (outOfMoves()) {
    story_.Step(engine);
    return;
  }
  const double now = engine.time().unscaledTime;
  const AutopilotStep step = steps_[next_];
  if (now + kTolerance < since_ + step.after) return;
  if (step.when) {
    const engine::GameObject* w = engine.FindByPath(*step.when);
    if (w == nullptr || !w->activeInHierarchy()) return;
  }
  const std::string where = "autopilot: " + scene_ + " step " + std::to_string(next_ + 1) + ": ";
  // The step is used up before its object is looked up, so a missing object gives one warning
  // instead of one per frame.
  ++next_;
  since_ = now;
  engine::GameObject* target = engine.FindByPath(step.click);
  if (target == nullptr) {
    engine.log().Write(engine::LogLevel::Warning,
                       where + "no object at \"" + step.click + "\" to click");
    return;
  }
  engine.State<engine::InputSystem>().QueueClick(engine::Handle<engine::GameObject>(target));
}

}  // namespace app
