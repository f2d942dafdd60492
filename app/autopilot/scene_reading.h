#pragma once

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace app {

// Small reads of the scene tree shared by the story and level players.

// The first active child of an object, or null.
engine::GameObject* ActiveChild(const engine::GameObject& o);

// Appends what `o.Path()` returns (names from the root down, separated by '/') to `out`,
// without building a string per level of the tree.
void AppendPath(std::string& out, const engine::GameObject& o);

// Whether `path` is what `o.Path()` returns, compared name by name without building it.
bool PathIs(const engine::GameObject& o, std::string_view path);

// Makes `out` read `prefix`, the path of `o` and `suffix`. Text that already reads so is left
// as it is; otherwise it is written again in `out`'s own storage.
void SetToPath(std::string& out, std::string_view prefix, const engine::GameObject& o,
               std::string_view suffix = {});

// What `o.GetComponentInChildren<T>()` returns (the first T, in tree order, on an active object at
// or under `o`), without walking on past it.
template <class T>
T* FirstInChildren(const engine::GameObject& o) {
  if (!o.activeInHierarchy()) return nullptr;
  if (T* t = o.GetComponent<T>()) return t;
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    if (T* t = FirstInChildren<T>(o.child(i))) return t;
  }
  return nullptr;
}

// What `handle.Get()` returns while `engine` runs, read from that engine's table directly.
template <class T>
T* Resolve(engine::Engine& engine, const engine::Handle<T>& handle) {
  return static_cast<T*>(engine.objects().Resolve(handle.id()));
}

}  // namespace app
