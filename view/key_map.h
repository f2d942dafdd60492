#pragma once

#include <SDL2/SDL_keycode.h>

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace view {

// What a key does in the window. Each moves the on-screen control a finger would (the
// movement stick, the HUD's buttons) or presses the engine key the phone's own key gives.
enum class KeyAction {
  MoveUp,
  MoveDown,
  MoveLeft,
  MoveRight,
  Fire,
  Zoom,
  Mount,
  PickUp,
  Pause,
  Back,  // the Android back key: the engine's Escape
};
inline constexpr std::size_t kKeyActionCount = 10;

std::optional<KeyAction> KeyActionFromName(std::string_view name);
std::string_view KeyActionName(KeyAction action);

// The keyboard's bindings, read from a key map file:
//   {"keys": {"W": "moveUp", "Up": "moveUp", "Space": "fire", ...},
//    "controls": {"stick": "Joystick", "fire": "Fire", ...}}
// Keys are SDL key names ("W", "Up", "Space", "Escape", "Left Shift"); a key may be bound once.
// "controls" names the UI objects (by object name) a key presses: "stick" for the movement
// stick, and one per button action.
class KeyMap {
 public:
  static constexpr const char* kFile = "keymap.json";

  // Throws engine::ContentError naming `file`, the place and what was expected: an unknown key
  // name or action, a key bound twice (also under two spellings of one key), a wrong shape.
  static KeyMap Parse(const std::string& file, const std::string& text);

  std::optional<KeyAction> Find(SDL_Keycode key) const;
  const std::map<SDL_Keycode, KeyAction>& bindings() const { return bindings_; }
  // The UI object an action presses ("Fire"); empty when the map names none.
  const std::string& control(KeyAction action) const {
    return controls_[static_cast<std::size_t>(action)];
  }
  const std::string& stick() const { return stick_; }

 private:
  std::map<SDL_Keycode, KeyAction> bindings_;
  std::array<std::string, kKeyActionCount> controls_;
  std::string stick_;
};

}  // namespace view
