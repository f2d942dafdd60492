#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/walk_copy.h"

namespace engine {

namespace {

template <class T>
void Add(std::vector<Handle<T>>& list, T& item) {
  const Handle<T> h(item);
  if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}

template <class T>
void Remove(std::vector<Handle<T>>& list, T& item) {
  const Handle<T> h(item);
  std::erase_if(list, [&](const Handle<T>& e) { return e == h; });
}

}  // namespace

void AnimationSystem::Join(Animator& a) {
  Add(animators_, a);
}
void AnimationSystem::Leave(Animator& a) {
  Remove(animators_, a);
}
void AnimationSystem::Join(Animation& a) {
  Add(animations_, a);
}
void AnimationSystem::Leave(Animation& a) {
  Remove(animations_, a);
}

void AnimationSystem::Step(float deltaTime) {
  if (!(deltaTime > 0.0f)) return;
  // Receivers of animation events may enable, disable or destroy animators: walk copies.
  WalkCopy(animators_, animatorWalk_, [&](const Handle<Animator>& h) {
    Animator* a = h.Get();
    if (a != nullptr && a->isActiveAndEnabled()) a->Advance(deltaTime);
  });
  WalkCopy(animations_, animationWalk_, [&](const Handle<Animation>& h) {
    Animation* a = h.Get();
    if (a != nullptr && a->isActiveAndEnabled()) a->Advance(deltaTime);
  });
}

void AnimationSystem::OnFramePoint(FramePoint, Engine& engine) {
  Step(engine.time().deltaTime);
}

}  // namespace engine
