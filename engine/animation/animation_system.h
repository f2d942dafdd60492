#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/handle.h"

namespace engine {

class Animator;
class Animation;

// The animation of one engine: every enabled Animator and Animation on an active object, in the
// order they were enabled. Reached with Engine::State<AnimationSystem>().
class AnimationSystem final : public FrameSystem {
 public:
  // --- frame loop
  Points framePoints() const override { return Bit(FramePoint::Animation); }
  void OnFramePoint(FramePoint point, Engine& engine) override;

  // --- membership (animators and animations call these when enabled and disabled)
  void Join(Animator& a);
  void Leave(Animator& a);
  void Join(Animation& a);
  void Leave(Animation& a);

  // The frame's animation step, after the late per-frame steps, with the scaled frame time
  // (nothing advances at time scale 0): Animators first, then Animations, each in the order
  // they were enabled. Components enabled during the step wait for the next one.
  void Step(float deltaTime);

  std::size_t animatorCount() const { return animators_.size(); }
  std::size_t animationCount() const { return animations_.size(); }

 private:
  std::vector<Handle<Animator>> animators_;
  std::vector<Handle<Animation>> animations_;
  // The step's copies of the lists above.
  std::vector<Handle<Animator>> animatorWalk_;
  std::vector<Handle<Animation>> animationWalk_;
};

}  // namespace engine
