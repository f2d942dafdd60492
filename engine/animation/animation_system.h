#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/frame_system.h"

namespace engine {

class Animator;
class Animation;

// The animation of one engine: every enabled Animator and Animation on an active object, in the
// order they were enabled. Reached with Engine::State<AnimationSystem>().
//
// The members are kept as plain pointers: a member leaves by its disable step or, when it goes
// without one (a scene torn down wholesale), from its destructor, so no pointer outlives its
// member; the system clears its members' marks when it goes first.
class AnimationSystem final : public FrameSystem {
 public:
  AnimationSystem() = default;
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // --- frame loop
  Points framePoints() const override { return Bit(FramePoint::Animation); }
  void OnFramePoint(FramePoint point, Engine& engine) override;

  // --- membership (animators and animations call these when enabled and disabled, and Forget
  // when they are destroyed while the system may still hold them)
  void Join(Animator& a);
  void Leave(Animator& a);
  void Forget(Animator& a);
  void Join(Animation& a);
  void Leave(Animation& a);
  void Forget(Animation& a);

  // The frame's animation step, after the late per-frame steps, with the scaled frame time
  // (nothing advances at time scale 0): Animators first, then Animations, each in the order
  // they were enabled. Components enabled during the step wait for the next one.
  void Step(float deltaTime);

  std::size_t animatorCount() const { return animators_.list.size(); }
  std::size_t animationCount() const { return animations_.list.size(); }

  // How a component stands with its system (its `membership_`).
  enum Membership : uint8_t {
    kOut = 0,
    kMember = 1,
    kLeftInWalk = 2,  // left during a walk whose copy of the list still holds it
  };

 private:
  // A walk in progress: it goes over the list as it stood when the walk began. It reads the
  // list itself until the list is about to change, and a copy taken then from that point on.
  template <class T>
  struct WalkState {
    const std::vector<T*>* items;
    std::vector<T*> copy;
  };
  template <class T>
  struct Members {
    std::vector<T*> list;  // in joining order
    // Members that left during the walks in progress, marked kLeftInWalk until they end.
    std::vector<T*> leftInWalk;
    std::vector<WalkState<T>*> walks;  // innermost last (walks nest when an event steps again)
  };

  template <class T>
  static void Add(Members<T>& m, T& item);
  template <class T>
  static void Remove(Members<T>& m, T& item);
  template <class T>
  static void Drop(Members<T>& m, T& item);
  template <class T>
  static void Walk(Members<T>& m, float deltaTime);
  // Before `m.list` changes: the walks still reading it take their copies.
  template <class T>
  static void Detach(Members<T>& m);
  template <class T>
  static void Release(Members<T>& m);

  Members<Animator> animators_;
  Members<Animation> animations_;
};

}  // namespace engine
