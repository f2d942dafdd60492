#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// A component found by a lookup over the hierarchy, for a component that asks every frame. The
// answer is kept until the engine's structure version moves (a component attached, queued for
// destruction or removed, an object placed or moved among its siblings anywhere): until then
// the lookup would find the same one, so it is skipped. A copy starts empty, so a cloned
// component looks again from its own object.
template <class T>
class StructureKept {
 public:
  StructureKept() = default;
  StructureKept(const StructureKept&) {}
  StructureKept& operator=(const StructureKept&) {
    found_ = {};
    version_ = 0;
    return *this;
  }

  template <class Find>
  T* Get(engine::Engine& engine, Find&& find) {
    const uint64_t version = engine.structureVersion();
    if (version != version_) {
      found_ = engine::Handle<T>(find());
      version_ = version;
    }
    return found_.Get();
  }

 private:
  engine::Handle<T> found_;
  uint64_t version_ = 0;  // the engine counts from 1: the first Get always looks
};

// The first component of type T on the object of a component, as GetComponent<T>() finds it,
// kept as StructureKept keeps it.
template <class T>
class SiblingComponent {
 public:
  T* Get(const engine::Component& owner) {
    engine::GameObject& object = owner.gameObject();
    return kept_.Get(object.engine(), [&object] { return object.GetComponent<T>(); });
  }

 private:
  StructureKept<T> kept_;
};

}  // namespace game
