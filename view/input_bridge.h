#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "view/key_map.h"
#include "view/ui_renderer.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace view {

// Turns a person's touch, mouse and keyboard into the engine's input, in the engine's input
// step, where a script's input enters: each SDL finger is an engine finger; the mouse is one
// finger (the left button; the right button is a second finger, which drags the look panel);
// keys move the on-screen controls a finger would, as the key map says: the movement keys hold a
// finger on the movement stick, the button keys press the HUD's buttons, the back key is the
// engine's Escape. A press on a UI object that only looks.json places (it has no RectTransform
// for the engine's raycast) is the UI's click on it, as a script's click is. Focus changes of the
// window are the app's focus.
class InputBridge {
 public:
  static constexpr int kMouseFinger = 0;
  static constexpr int kLookFinger = 1;
  static constexpr int kFirstTouchFinger = 2;
  static constexpr int kStickFinger = 20;
  static constexpr int kFirstKeyFinger = 21;

  explicit InputBridge(const KeyMap& keys) : keys_(keys) {}

  // Takes one SDL event of the window of `width` x `height` pixels; true when it was the
  // person's input (a press, a touch, a key), which hands control to the person.
  bool OnEvent(const SDL_Event& event, int width, int height);
  // In the engine's input step: carries out what came since the last step.
  void Apply(engine::Engine& engine, const UiRenderer& ui);
  // Where the pointer is for the UI's tints, in engine screen pixels.
  UiPointer pointer(const engine::Engine& engine) const;
  // Drops presses that have not been carried out (an overlay took them).
  void Clear() { pending_.clear(); }

 private:
  struct Pending {
    enum class Kind { Down, Move, Up, Key, Focus } kind = Kind::Down;
    int finger = 0;
    glm::vec2 window{0.0f};  // window pixels, top-left origin
    int width = 1, height = 1;
    SDL_Keycode key = SDLK_UNKNOWN;
    bool down = false;
  };
  struct Placed {
    engine::Handle<engine::GameObject> target;
  };

  void Touch(engine::Engine& engine, const UiRenderer& ui, const Pending& p);
  void Key(engine::Engine& engine, const UiRenderer& ui, const Pending& p);
  void Stick(engine::Engine& engine);
  int FingerOf(SDL_FingerID id);

  const KeyMap& keys_;
  std::vector<Pending> pending_;
  std::map<SDL_FingerID, int> fingers_;
  std::map<int, Placed> placed_;  // fingers that went down on a placed clickable
  std::array<bool, 4> moves_{};   // up, down, left, right held
  bool stickHeld_ = false;
  glm::vec2 stickAt_{0.0f};
  bool axesSet_ = false;
  std::array<bool, kKeyActionCount> held_{};
  glm::vec2 mouse_{0.0f};
  int mouseWidth_ = 1, mouseHeight_ = 1;
  bool mousePresent_ = false;
  bool leftDown_ = false, rightDown_ = false;
};

}  // namespace view
