/*
 * Turns the text of a key map file into a KeyMap and answers which action a key has. Parse checks
 * the whole file and throws at the first error, so a caller gets either a complete map or none.
 * The action names live in one table, which serves the lookups in both directions and the lists in
 * error messages.
 */
#include "view/key_map.h"

#include <SDL2/SDL_keyboard.h>

#include <nlohmann/json.hpp>

#include "engine/content/content.h"
#include "engine/json/json_text.h"
#include "engine/text/shown_text.h"

namespace view {

namespace {

// In the order of KeyAction, since the index is cast to and from the enum. A new action needs its
// name at the same position and a larger kKeyActionCount.
constexpr std::array<std::string_view, kKeyActionCount> kNames = {
    "moveUp", "moveDown", "moveLeft", "moveRight", "fire",
    "zoom",   "mount",    "pickUp",   "pause",     "back"};

std::string ActionList() {
  std::string s;
  for (std::string_view n : kNames) s += (s.empty() ? "" : ", ") + std::string(n);
  return s;
}

}  // namespace

std::optional<KeyAction> KeyActionFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<KeyAction>(i);
  }
  return std::nullopt;
}

// A value outside the enum makes at() throw std::out_of_range.
std::string_view KeyActionName(KeyAction action) {
  return kNames.at(static_cast<std::size_t>(action));
}

KeyMap KeyMap::Parse(const std::string& file, const std::string& text) {
  // Always throws, so the code after a failed check does not run; the later uses of *a and
  // get<std::string>() rely on that.
  auto fail = [&](const std::string& place, const std::string& what) -> void {
    throw engine::ContentError(file, place, what);
  };
  nlohmann::json root;
  try {
    root = engine::ParseJsonText(text);
  } catch (const engine::JsonTextError& e) {
    // Rethrown as ContentError, so that callers meet one error type, with the file named, for bad
    // syntax and bad content alike.
    throw engine::ContentError(file, e.place(), e.what());
  }
  if (!root.is_object()) fail("the top level", "expected an object with \"keys\" and \"controls\"");
  for (const auto& [key, value] : root.items()) {
    if (key != "keys" && key != "controls") {
      fail("the top level",
           "unknown key " + engine::ShownText(key) + " (expected: keys, controls)");
    }
  }
  KeyMap map;
  // "keys" is required but may be an empty object; "controls" may be left out, and the control
  // names then stay empty.
  if (!root.contains("keys") || !root["keys"].is_object()) {
    fail("keys", "expected an object of key names and actions");
  }
  // Remembers how each key code was first written, for the message about a second binding.
  std::map<SDL_Keycode, std::string> spelled;
  for (const auto& [name, action] : root["keys"].items()) {
    const std::string place = "keys." + name;
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    if (code == SDLK_UNKNOWN) {
      fail(place, "unknown key name " + engine::ShownText(name) +
                      " (expected an SDL key name such as W, Up, Space, Escape, Left Shift)");
    }
    if (!action.is_string()) fail(place, "expected an action (" + ActionList() + ")");
    const std::optional<KeyAction> a = KeyActionFromName(action.get<std::string>());
    if (!a) {
      fail(place, "unknown action " + engine::ShownText(action.get<std::string>()) +
                      " (expected one of " + ActionList() + ")");
    }
    // Compares codes, not names, because SDL reads "W" and "w" as the same key. With both in the
    // file, the second one fails and the message shows the first spelling.
    const auto [it, fresh] = spelled.emplace(code, name);
    if (!fresh) {
      fail(place, "the key is already bound as " + engine::ShownText(it->second) +
                      "; a key takes one action");
    }
    map.bindings_[code] = *a;
  }
  if (root.contains("controls")) {
    const nlohmann::json& c = root["controls"];
    if (!c.is_object()) fail("controls", "expected an object of actions and UI object names");
    for (const auto& [name, object] : c.items()) {
      const std::string place = "controls." + name;
      if (!object.is_string() || object.get<std::string>().empty()) {
        fail(place, "expected the name of a UI object");
      }
      // The stick is not a KeyAction, so it has to be taken out before the name lookup, which
      // would refuse it.
      if (name == "stick") {
        map.stick_ = object.get<std::string>();
        continue;
      }
      const std::optional<KeyAction> a = KeyActionFromName(name);
      if (!a) {
        fail(place, "unknown action " + engine::ShownText(name) + " (expected stick or one of " +
                        ActionList() + ")");
      }
      map.controls_[static_cast<std::size_t>(*a)] = object.get<std::string>();
    }
  }
  return map;
}

std::optional<KeyAction> KeyMap::Find(SDL_Keycode key) const {
  const auto it = bindings_.find(key);
  if (it == bindings_.end()) return std::nullopt;
  return it->second;
}

}  // namespace view
