#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// The first component of type T on the object of a component, as GetComponent<T>() finds it,
// for a component that asks every frame. The answer is kept until the engine's structure
// version moves (a component attached, queued for destruction or removed anywhere): until then
// the walk over the object's components would find the same one, so it is skipped. A copy
// starts empty, so a cloned component looks for its own object's sibling.
template <class T>
class SiblingComponent {
 public:
  SiblingComponent() = default;
  SiblingComponent(const SiblingComponent&) {}
  SiblingComponent& operator=(const SiblingComponent&) {
    found_ = {};
    version_ = 0;
    return *this;
  }

  T* Get(const engine::Component& owner) {
    engine::GameObject& object = owner.gameObject();
    const uint64_t version = object.engine().structureVersion();
    if (version != version_) {
      found_ = engine::Handle<T>(object.GetComponent<T>());
      version_ = version;
    }
    return found_.Get();
  }

 private:
  engine::Handle<T> found_;
  uint64_t version_ = 0;  // the engine counts from 1: the first Get always looks
};

}  // namespace game
