#include "engine/animation/animation_system.h"

#include <algorithm>
#include <utility>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"

namespace engine {

AnimationSystem::~AnimationSystem() {
  Release(animators_);
  Release(animations_);
}

template <class T>
void AnimationSystem::Release(Members<T>& m) {
  // Members that outlive the system (owned by a state made before it) must not reach it later.
  for (T* item : m.list) item->membership_ = kOut;
  for (T* item : m.leftInWalk) item->membership_ = kOut;
}

template <class T>
void AnimationSystem::Detach(Members<T>& m) {
  for (WalkState<T>* w : m.walks) {
    if (w->items != &m.list) continue;
    w->copy = m.list;
    w->items = &w->copy;
  }
}

template <class T>
void AnimationSystem::Add(Members<T>& m, T& item) {
  if (item.membership_ == kMember) return;
  // One that left during this walk is still in the walk's copy, where it keeps its turn.
  Detach(m);
  item.membership_ = kMember;
  m.list.push_back(&item);
}

template <class T>
void AnimationSystem::Remove(Members<T>& m, T& item) {
  if (item.membership_ != kMember) return;
  Detach(m);
  m.list.erase(std::find(m.list.begin(), m.list.end(), &item));
  if (m.walks.empty()) {
    item.membership_ = kOut;
  } else {
    item.membership_ = kLeftInWalk;
    m.leftInWalk.push_back(&item);
  }
}

template <class T>
void AnimationSystem::Drop(Members<T>& m, T& item) {
  if (item.membership_ == kOut) return;
  Detach(m);
  if (item.membership_ == kMember) m.list.erase(std::find(m.list.begin(), m.list.end(), &item));
  std::erase(m.leftInWalk, &item);
  for (WalkState<T>* w : m.walks)
    std::replace(w->copy.begin(), w->copy.end(), &item, static_cast<T*>(nullptr));
  item.membership_ = kOut;
}

template <class T>
void AnimationSystem::Walk(Members<T>& m, float deltaTime) {
  // Receivers of animation events may enable, disable or destroy members. The walk goes over
  // the list as it stood at the start (see WalkState), in which a member destroyed meanwhile
  // is cleared and one that left is skipped for not being active and enabled.
  const std::size_t count = m.list.size();
  if (count == 0) return;
  WalkState<T> walk{&m.list, {}};
  m.walks.push_back(&walk);
  struct Done {
    Members<T>& m;
    ~Done() {
      m.walks.pop_back();
      if (!m.walks.empty()) return;
      for (T* item : m.leftInWalk) {
        if (item->membership_ == kLeftInWalk) item->membership_ = kOut;
      }
      m.leftInWalk.clear();
    }
  } done{m};
  for (std::size_t i = 0; i < count; ++i) {
    T* a = (*walk.items)[i];
    if (a != nullptr && a->isActiveAndEnabled()) a->Advance(deltaTime);
  }
}

void AnimationSystem::Join(Animator& a) {
  Add(animators_, a);
}
void AnimationSystem::Leave(Animator& a) {
  Remove(animators_, a);
}
void AnimationSystem::Forget(Animator& a) {
  Drop(animators_, a);
}
void AnimationSystem::Join(Animation& a) {
  Add(animations_, a);
}
void AnimationSystem::Leave(Animation& a) {
  Remove(animations_, a);
}
void AnimationSystem::Forget(Animation& a) {
  Drop(animations_, a);
}

void AnimationSystem::Step(float deltaTime) {
  if (!(deltaTime > 0.0f)) return;
  Walk(animators_, deltaTime);
  Walk(animations_, deltaTime);
}

void AnimationSystem::OnFramePoint(FramePoint, Engine& engine) {
  Step(engine.time().deltaTime);
}

}  // namespace engine
