#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/kept.h"

namespace game {

// A component found by a lookup over the hierarchy, for a component that asks every frame. The
// answer is kept until the engine's structure version moves (a component attached, queued for
// destruction or removed, an object placed or moved among its siblings anywhere): until then
// the lookup would find the same one, so it is skipped. A copy starts empty, so a cloned
// component looks again from its own object.
template <class T>
class StructureKept {
  using Kept = engine::Kept<engine::Handle<T>, engine::Changes::Structure>;

 public:
  using Site = typename Kept::Site;

  template <class Find>
  T* Get(engine::Engine& engine, Find&& find, Site site = Site::current()) {
    return kept_
        .Get(
            engine, [&find] { return engine::Handle<T>(find()); }, site)
        .Get();
  }

 private:
  Kept kept_;
};

// The first component of type T on the object of a component, as GetComponent<T>() finds it,
// kept as StructureKept keeps it.
template <class T>
class SiblingComponent {
 public:
  T* Get(const engine::Component& owner,
         typename StructureKept<T>::Site site = StructureKept<T>::Site::current()) {
    engine::GameObject& object = owner.gameObject();
    return kept_.Get(
        object.engine(), [&object] { return object.GetComponent<T>(); }, site);
  }

 private:
  StructureKept<T> kept_;
};

}  // namespace game
