/*
 * Finds the launch's shared instances and reads active children and object paths for the players.
 * The path functions work straight on the caller's text, so a status line checked every frame need
 * not build new strings.
 */
#include "app/autopilot/scene_reading.h"

#include "engine/input/input_system.h"
#include "game/gameplay/game_controller.h"
#include "game/ui/levels_ui_manager.h"

namespace app {

const GameSlots& FindSlots(engine::Engine& engine) {
  GameSlots& slots = engine.State<GameSlots>();
  // The instances' own accessors reach the running engine's slots.
  const engine::Engine::Scope scope(engine);
  slots.game = &game::GameController::instance();
  slots.ui = &game::LevelsUIManager::instance();
  slots.input = &engine.State<engine::InputSystem>();
  return slots;
}

engine::GameObject* ActiveChild(const engine::GameObject& o) {
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    if (o.child(i).activeSelf()) return &o.child(i);
  }
  return nullptr;
}

// An empty handle is kept as an answer too, so finding nothing is not searched again until the
// tree or its activity changes.
engine::GameObject* ActiveGrandchildLookup::Find(const engine::GameObject& o) {
  return found_
      .Get(o.engine(), o.handleId(),
           [&] {
             engine::GameObject* child = ActiveChild(o);
             engine::GameObject* found = child != nullptr ? ActiveChild(*child) : nullptr;
             return found != nullptr ? engine::Handle<engine::GameObject>(*found)
                                     : engine::Handle<engine::GameObject>();
           })
      .Get();
}

void AppendPath(std::string& out, const engine::GameObject& o) {
  if (const engine::GameObject* parent = o.parent()) {
    AppendPath(out, *parent);
    out += '/';
  }
  out += o.name();
}

// For "Herd/Deer3", Deer3, the slash and Herd are taken off in turn, and the root must leave
// nothing: "XHerd/Deer3" leaves "X" and fails.
bool PathIs(const engine::GameObject& o, std::string_view path) {
  // From the object up: each name must end what is left, with a '/' before it below the root.
  for (const engine::GameObject* at = &o;;) {
    if (!path.ends_with(at->name())) return false;
    path.remove_suffix(at->name().size());
    at = at->parent();
    if (at == nullptr) return path.empty();
    if (!path.ends_with('/')) return false;
    path.remove_suffix(1);
  }
}

void SetToPath(std::string& out, std::string_view prefix, const engine::GameObject& o,
               std::string_view suffix) {
  const std::string_view now = out;
  // The size check comes first because prefix and suffix could overlap in a short text: "abc"
  // starts with "ab" and ends with "bc", and the middle's length would wrap below zero.
  if (now.size() >= prefix.size() + suffix.size() && now.starts_with(prefix) &&
      now.ends_with(suffix) &&
      PathIs(o, now.substr(prefix.size(), now.size() - prefix.size() - suffix.size()))) {
    return;
  }
  out.assign(prefix);
  AppendPath(out, o);
  out += suffix;
}

}  // namespace app
