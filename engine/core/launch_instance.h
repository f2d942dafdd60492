#pragma once

#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace engine {

// The launch's one shared instance of a component class, what game code calls the class's static
// `instance`: a weak handle kept in the current engine's per-launch state, so launches on other
// threads keep their own and a destroyed instance reads as null.
//
//   static engine::Handle<SoundManager>& instance() {
//     return engine::LaunchInstance<SoundManager>();
//   }
// Inlined at every use: game code asks for instances many times a frame.
template <class T>
[[gnu::always_inline]] inline Handle<T>& LaunchInstance() {
  struct Slot {
    Handle<T> handle;
  };
  return Engine::Current().State<Slot>().handle;
}

// The same slot for a lazily found service: while it is empty, the first loaded component of
// class T fills it.
template <class T>
Handle<T>& LaunchInstanceOrFind() {
  Handle<T>& instance = LaunchInstance<T>();
  if (!instance) instance = Engine::Current().FindObjectOfType<T>();
  return instance;
}

}  // namespace engine
