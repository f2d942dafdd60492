#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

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

// Whether what was read of a scene at some point still reads the same: the engine's structure
// count and one other change count (activity or naming) stand, and the read was of the same
// object. Forget() makes the next Stands() false (a new scene, perhaps of another engine).
class ReadKey {
 public:
  bool Stands(engine::HandleId of, uint64_t structure, uint64_t other) const {
    return of == of_ && structure == structure_ && other == other_ && !of.IsNull();
  }
  void Note(engine::HandleId of, uint64_t structure, uint64_t other) {
    of_ = of;
    structure_ = structure;
    other_ = other;
  }
  void Forget() { of_ = {}; }

 private:
  engine::HandleId of_{};
  uint64_t structure_ = 0;
  uint64_t other_ = 0;
};

// What ActiveChild(ActiveChild(o)) finds (the active task of the active level under the levels
// controller), kept while it is asked of the same object and the engine's structure and activity
// counts stand: which child is active is a matter of the tree and its activity only.
class ActiveGrandchildLookup {
 public:
  engine::GameObject* Find(const engine::GameObject& o);
  // The next Find reads the tree again (a new scene, perhaps of another engine).
  void Forget() { key_.Forget(); }

 private:
  ReadKey key_;
  engine::Handle<engine::GameObject> found_;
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
    const uint64_t version = root.engine().structureVersion();
    const uint64_t activity = root.engine().activityVersion();
    if (root.handleId() != root_ || version != version_) {
      found_.clear();
      for (T* t : root.GetComponentsInChildren<T>(true)) found_.emplace_back(t);
      root_ = root.handleId();
      version_ = version;
    } else if (activity == activity_) {
      return first_.Get();
    }
    activity_ = activity;
    first_ = {};
    for (const engine::Handle<T>& h : found_) {
      T* t = h.Get();
      if (t != nullptr && t->gameObject().activeInHierarchy()) {
        first_ = h;
        return t;
      }
    }
    return nullptr;
  }

 private:
  engine::HandleId root_{};
  uint64_t version_ = 0;
  uint64_t activity_ = 0;
  std::vector<engine::Handle<T>> found_;
  engine::Handle<T> first_;  // the answer at `activity_`
};

// What `o.GetComponent<T>()` finds, for an object read every frame: kept until it is asked of
// another object or the engine's structure changed (a component attached, queued for destruction
// or removed, an object destroyed).
template <class T>
class ComponentLookup {
 public:
  T* Find(engine::GameObject& o) {
    const uint64_t version = o.engine().structureVersion();
    if (o.handleId() != of_ || version != version_) {
      T* t = o.GetComponent<T>();
      found_ = t != nullptr ? engine::Handle<T>(t) : engine::Handle<T>();
      of_ = o.handleId();
      version_ = version;
    }
    return found_.Get();
  }

 private:
  engine::HandleId of_{};
  uint64_t version_ = 0;
  engine::Handle<T> found_;
};

}  // namespace app
