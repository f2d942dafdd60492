#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/kept.h"

namespace engine {
class InputSystem;
}

namespace game {
class GameController;
class LevelsUIManager;
}  // namespace game

namespace app {

// Small reads of the scene tree shared by the story and level players.

// Where the game's shared instances that the players read every frame are kept in a launch,
// and the launch's input. The slots stay put for the engine's life (only the handles in them
// change), so they are found once per launch and read through from then on.
struct GameSlots {
  engine::Handle<game::GameController>* game = nullptr;  // not owning: the launch's state
  engine::Handle<game::LevelsUIManager>* ui = nullptr;   // not owning: the launch's state
  engine::InputSystem* input = nullptr;                  // not owning: the launch's state
};
// Fills the launch's slots (SlotsOf's first use).
const GameSlots& FindSlots(engine::Engine& engine);
// The slots of the launch `engine` runs, found on first use (its input is made by then: the
// players step inside the input step). Inline: it is asked every frame.
inline const GameSlots& SlotsOf(engine::Engine& engine) {
  const GameSlots& slots = engine.State<GameSlots>();
  return slots.game != nullptr ? slots : FindSlots(engine);
}

// The first active child of an object, or null.
engine::GameObject* ActiveChild(const engine::GameObject& o);

// What ActiveChild(ActiveChild(o)) finds (the active task of the active level under the levels
// controller), kept while it is asked of the same object and the engine's structure and activity
// counts stand: which child is active is a matter of the tree and its activity only.
class ActiveGrandchildLookup {
 public:
  engine::GameObject* Find(const engine::GameObject& o);
  // The next Find reads the tree again (a new scene, perhaps of another engine).
  void Forget() { found_.Forget(); }

 private:
  engine::KeptFor<engine::HandleId, engine::Handle<engine::GameObject>,
                  engine::Changes::Structure | engine::Changes::Activity>
      found_;
};

// Appends what `o.Path()` returns (names from the root down, separated by '/') to `out`,
// without building a string per level of the tree.
void AppendPath(std::string& out, const engine::GameObject& o);

// Whether `path` is what `o.Path()` returns, compared name by name without building it.
bool PathIs(const engine::GameObject& o, std::string_view path);

// Makes `out` read `prefix`, the path of `o` and `suffix`. Text that already reads so is left
// as it is; otherwise it is written again in `out`'s own storage.
void SetToPath(std::string& out, std::string_view prefix, const engine::GameObject& o,
               std::string_view suffix = {});

// What `root.GetComponentInChildren<T>()` finds, for a root read every frame. It keeps every T
// of the root's tree, in tree order and inactive ones included, until the root is another
// object or the engine's structure changed (a component attached, queued for destruction or
// removed, an object re-parented or destroyed); a read then only asks which of them is the first
// on an active object, which is what the lookup finds: an object is reached exactly when it is
// active in the hierarchy. That answer is kept too, while the engine's activity count stands.
template <class T>
class ChildLookup {
 public:
  T* Find(const engine::GameObject& root) {
    const engine::Engine& engine = root.engine();
    const std::vector<engine::Handle<T>>& all =
        all_.Get(engine, root.handleId(), [&](std::vector<engine::Handle<T>>& into) {
          into.clear();
          for (T* t : root.GetComponentsInChildren<T>(true)) into.emplace_back(t);
        });
    return first_
        .Get(engine, root.handleId(),
             [&] {
               for (const engine::Handle<T>& h : all) {
                 const T* t = h.Get();
                 if (t != nullptr && t->gameObject().activeInHierarchy()) return h;
               }
               return engine::Handle<T>();
             })
        .Get();
  }

 private:
  engine::KeptFor<engine::HandleId, std::vector<engine::Handle<T>>, engine::Changes::Structure>
      all_;
  engine::KeptFor<engine::HandleId, engine::Handle<T>,
                  engine::Changes::Structure | engine::Changes::Activity>
      first_;
};

// What `o.GetComponent<T>()` finds, for an object read every frame: kept until it is asked of
// another object or the engine's structure changed (a component attached, queued for destruction
// or removed, an object destroyed).
template <class T>
class ComponentLookup {
 public:
  T* Find(engine::GameObject& o) {
    return found_
        .Get(o.engine(), o.handleId(),
             [&] {
               T* t = o.GetComponent<T>();
               return t != nullptr ? engine::Handle<T>(t) : engine::Handle<T>();
             })
        .Get();
  }

 private:
  engine::KeptFor<engine::HandleId, engine::Handle<T>, engine::Changes::Structure> found_;
};

}  // namespace app
