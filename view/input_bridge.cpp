/*
 * Turns SDL mouse, finger, key and focus events into the engine's touches, clicks, keys and axes.
 * OnEvent only queues events with the window size of that moment; Apply later replays them in
 * order and then lets Stick turn the held move keys into a virtual finger or axes. Mouse buttons,
 * real fingers, control keys and the stick use separate finger numbers. Since a finger cannot lift
 * and touch again within one engine frame, such a press waits for the next Apply.
 */
#include "view/input_bridge.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/kits/joystick/virtual_joystick.h"

namespace view {

namespace {

// The const_cast is there only to reach the UI system's screen size from a const engine.
glm::vec2 ScreenOf(const engine::Engine& engine, glm::vec2 window, int width, int height) {
  return ToScreen(window,
                  const_cast<engine::Engine&>(engine).State<engine::UiSystem>().screenSize(), width,
                  height);
}

// The centre of an active UI object's rectangle in engine screen pixels, and its half size.
std::optional<std::pair<glm::vec2, glm::vec2>> ControlRect(engine::Engine& engine,
                                                           const std::string& name) {
  if (name.empty()) return std::nullopt;
  engine::GameObject* o = engine.Find(name);
  if (o == nullptr) return std::nullopt;
  const auto* rt = o->GetComponent<engine::RectTransform>();
  if (rt == nullptr) return std::nullopt;
  std::array<engine::Vector3, 4> c{};
  rt->GetWorldCorners(c);
  // Taking the extremes of all four corners gives an upright box even for a rotated or mirrored
  // rectangle. Corners spanning (10, 20) to (110, 60) give the centre (60, 40) and half size (50,
  // 20).
  const glm::vec2 lo(std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
                     std::min({c[0].y, c[1].y, c[2].y, c[3].y}));
  const glm::vec2 hi(std::max({c[0].x, c[1].x, c[2].x, c[3].x}),
                     std::max({c[0].y, c[1].y, c[2].y, c[3].y}));
  return std::pair{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// The finger touches the screen now (not lifted or canceled this frame).
bool Touching(const engine::InputSystem& input, int finger) {
  const std::optional<engine::Touch> t = input.FindTouch(finger);
  return t && t->phase != engine::TouchPhase::Ended && t->phase != engine::TouchPhase::Canceled;
}

// The finger lifted this frame: it may touch again only in the next one.
bool LiftedThisFrame(const engine::InputSystem& input, int finger) {
  const std::optional<engine::Touch> t = input.FindTouch(finger);
  return t && !Touching(input, finger);
}

}  // namespace

// SDL's ids are arbitrary, so each gets the lowest free number from kFirstTouchFinger on, and
// keeps it until OnEvent erases it at release. If the first and third numbers are taken, a new
// finger gets the second.
int InputBridge::FingerOf(SDL_FingerID id) {
  const auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second;
  int finger = kFirstTouchFinger;
  for (;;) {
    bool used = false;
    for (const auto& [sdl, f] : fingers_) used = used || f == finger;
    if (!used) break;
    ++finger;
  }
  fingers_[id] = finger;
  return finger;
}

// Returns true for left and right button events, finger presses and lifts, and mapped keys. Motion
// and focus changes return false although they may be queued.
bool InputBridge::OnEvent(const SDL_Event& e, int width, int height) {
  Pending p;
  p.width = width;
  p.height = height;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports touches as mouse events; the finger events already cover them, and taking
      // both would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      int finger = -1;
      if (e.button.button == SDL_BUTTON_LEFT) {
        finger = kMouseFinger;
        leftDown_ = down;
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        finger = kLookFinger;
        rightDown_ = down;
      }
      mouse_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      mouseWidth_ = width;
      mouseHeight_ = height;
      mousePresent_ = true;
      // Other buttons update the pointer's position but produce no touch.
      if (finger < 0) return false;
      p.kind = down ? Pending::Kind::Down : Pending::Kind::Up;
      p.finger = finger;
      p.window = mouse_;
      pending_.push_back(p);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      mouse_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      mouseWidth_ = width;
      mouseHeight_ = height;
      mousePresent_ = true;
      p.kind = Pending::Kind::Move;
      p.window = mouse_;
      // With both buttons held, one motion moves both fingers; with none held, it only moves the
      // pointer.
      if (leftDown_) {
        p.finger = kMouseFinger;
        pending_.push_back(p);
      }
      if (rightDown_) {
        p.finger = kLookFinger;
        pending_.push_back(p);
      }
      return false;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      p.kind = e.type == SDL_FINGERDOWN ? Pending::Kind::Down
               : e.type == SDL_FINGERUP ? Pending::Kind::Up
                                        : Pending::Kind::Move;
      p.finger = FingerOf(e.tfinger.fingerId);
      // Erased only after FingerOf has read the number, so this lift still carries the number its
      // press had, which then becomes free.
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide is pixel
      // 400.
      p.window = {e.tfinger.x * static_cast<float>(width),
                  e.tfinger.y * static_cast<float>(height)};
      pending_.push_back(p);
      return e.type != SDL_FINGERMOTION;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat would otherwise queue a press again and again while the key is held.
      if (e.key.repeat != 0) return false;
      if (!keys_.Find(e.key.keysym.sym)) return false;
      p.kind = Pending::Kind::Key;
      p.key = e.key.keysym.sym;
      p.down = e.type == SDL_KEYDOWN;
      pending_.push_back(p);
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
          e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        // Queued rather than applied at once, so that it keeps its place among the presses around
        // it.
        p.kind = Pending::Kind::Focus;
        p.down = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        pending_.push_back(p);
      }
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) mousePresent_ = false;
      return false;
    default:
      return false;
  }
}

void InputBridge::Touch(engine::Engine& engine, const UiRenderer& ui, const Pending& p) {
  engine::InputSystem& input = engine.State<engine::InputSystem>();
  // Uses the size the window had at the event, so a resize before Apply does not shift the touch.
  const glm::vec2 at = ScreenOf(engine, p.window, p.width, p.height);
  switch (p.kind) {
    case Pending::Kind::Down: {
      if (Touching(input, p.finger)) input.TouchUp(p.finger);  // a press never released
      input.TouchDown(p.finger, at);
      // Objects that only looks.json lays out are not in the engine's raycast.
      if (!engine.State<engine::UiSystem>().IsPointerOverUi(at)) {
        if (engine::GameObject* target = ui.PlacedClickTarget(p.window.x, p.window.y)) {
          // Remembered per finger until the lift, which decides whether this becomes a click.
          placed_[p.finger] = {engine::Handle<engine::GameObject>(target)};
        }
      }
      break;
    }
    case Pending::Kind::Move:
      if (Touching(input, p.finger)) input.TouchMove(p.finger, at);
      break;
    case Pending::Kind::Up: {
      if (Touching(input, p.finger)) input.TouchUp(p.finger);
      const auto it = placed_.find(p.finger);
      if (it != placed_.end()) {
        engine::GameObject* target = it->second.target.Get();
        // A click needs the lift to land on the same object as the press; sliding off cancels it.
        // The handle is resolved again because the object may be gone by now.
        if (target != nullptr && ui.PlacedClickTarget(p.window.x, p.window.y) == target) {
          input.QueueClick(it->second.target);
        }
        placed_.erase(it);
      }
      break;
    }
    default:
      break;
  }
}

void InputBridge::Key(engine::Engine& engine, const UiRenderer& ui, const Pending& p) {
  const std::optional<KeyAction> action = keys_.Find(p.key);
  if (!action) return;
  engine::InputSystem& input = engine.State<engine::InputSystem>();
  const auto index = static_cast<std::size_t>(*action);
  switch (*action) {
    case KeyAction::MoveUp:
    case KeyAction::MoveDown:
    case KeyAction::MoveLeft:
    case KeyAction::MoveRight:
      // Only recorded; Stick combines the four flags after the queue has been replayed. It reads
      // indices 0 to 3 as up, down, left and right, so the values of KeyAction must keep that
      // order.
      moves_[index] = p.down;
      return;
    case KeyAction::Back:
      input.SetKey(engine::KeyCode::Escape, p.down);
      return;
    default:
      break;
  }
  // Acts on changes only. Two keys mapped to one action share this state, so a second press while
  // it is held does nothing.
  if (held_[index] == p.down) return;
  held_[index] = p.down;
  const std::string& name = keys_.control(*action);
  // One finger per action, so that several controls can be held at the same time.
  const int finger = kFirstKeyFinger + static_cast<int>(index);
  // A control with a rectangle is pressed at its centre and stays pressed until the key is
  // released.
  if (const auto rect = ControlRect(engine, name)) {
    if (p.down) {
      if (Touching(input, finger)) input.TouchUp(finger);
      if (!LiftedThisFrame(input, finger)) input.TouchDown(finger, rect->first);
    } else if (Touching(input, finger)) {
      input.TouchUp(finger);
    }
    return;
  }
  // A control that only looks.json lays out: its click, on the press.
  if (!p.down || name.empty()) return;
  for (const DrawnGraphic& d : ui.drawn()) {
    engine::GameObject* o = d.object.Get();
    if (o != nullptr && o->name() == name && d.clickable) {
      input.QueueClick(d.object);
      return;
    }
  }
}

void InputBridge::Stick(engine::Engine& engine) {
  engine::InputSystem& input = engine.State<engine::InputSystem>();
  // Opposite keys cancel out. Up and right give (1, 1), which the next step shortens to about
  // (0.71, 0.71) so that diagonals are no stronger than straight directions.
  glm::vec2 dir((moves_[3] ? 1.0f : 0.0f) - (moves_[2] ? 1.0f : 0.0f),
                (moves_[0] ? 1.0f : 0.0f) - (moves_[1] ? 1.0f : 0.0f));
  if (glm::length(dir) > 1.0f) dir = glm::normalize(dir);
  const bool moving = dir != glm::vec2(0.0f);
  const auto rect = ControlRect(engine, keys_.stick());
  if (rect) {
    // The factor keeps the finger inside the control: a half size of 50 x 20 gives 19 pixels. A
    // joystick with a smaller movementRange, say 15, lowers it to 15.
    float range = std::min(rect->second.x, rect->second.y) * 0.95f;
    if (engine::GameObject* o = engine.Find(keys_.stick())) {
      if (const auto* stick = o->GetComponent<game::VirtualJoystick>()) {
        range = std::min(range, stick->movementRange);
      }
    }
    const glm::vec2 at = rect->first + dir * range;
    if (moving && !stickHeld_) {
      // stickHeld_ stays false, so the next Apply tries the press again if the keys are still
      // down.
      if (LiftedThisFrame(input, kStickFinger)) return;  // again in the next frame
      input.TouchDown(kStickFinger, at);
      stickHeld_ = true;
    } else if (moving && at != stickAt_) {
      input.TouchMove(kStickFinger, at);
    } else if (!moving && stickHeld_) {
      input.TouchUp(kStickFinger);
      stickHeld_ = false;
    }
    stickAt_ = at;
    return;
  }
  // The stick left the screen while held, so its finger is lifted before the keys switch to axes.
  if (stickHeld_) {
    if (Touching(input, kStickFinger)) input.TouchUp(kStickFinger);
    stickHeld_ = false;
  }
  // No stick on the screen: the keys are a game pad's axes.
  if (moving || axesSet_) {
    input.SetAxis("Horizontal", dir.x);
    input.SetAxis("Vertical", dir.y);
    axesSet_ = moving;
  }
}

void InputBridge::Apply(engine::Engine& engine, const UiRenderer& ui) {
  engine::Engine::Scope scope(engine);
  const engine::InputSystem& input = engine.State<engine::InputSystem>();
  // Taken out of the member first, because the loop may put the unhandled tail back into pending_.
  std::vector<Pending> pending = std::move(pending_);
  pending_.clear();
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const Pending& p = pending[i];
    // A finger that lifted this frame touches again in the next: the rest waits with it.
    if (p.kind == Pending::Kind::Down && LiftedThisFrame(input, p.finger)) {
      pending_.assign(pending.begin() + static_cast<std::ptrdiff_t>(i), pending.end());
      break;
    }
    switch (p.kind) {
      case Pending::Kind::Key:
        Key(engine, ui, p);
        break;
      case Pending::Kind::Focus:
        // Skips changes that would repeat the engine's current focus state.
        if (engine.focused() != p.down) engine.SetFocus(p.down);
        break;
      default:
        Touch(engine, ui, p);
        break;
    }
  }
  // Runs on every Apply, even without events, so held keys follow a stick that moves, appears or
  // disappears.
  Stick(engine);
}

// Reflects events as soon as OnEvent has seen them, even before Apply. The position is converted
// on each call with the window size of the last mouse event.
UiPointer InputBridge::pointer(const engine::Engine& engine) const {
  UiPointer p;
  p.present = mousePresent_;
  p.down = leftDown_;
  p.position = ScreenOf(engine, mouse_, mouseWidth_, mouseHeight_);
  return p;
}

}  // namespace view
