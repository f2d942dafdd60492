/*
 * Gathers stick, button and touch input into plain fields that other components read. Update sums
 * the movement axes first, then reads look from the touches and buttons from a table. Look depends
 * on `isPointerUp` and on the UI selection, which decide whether a finger belongs to a control.
 * `fireHold` is set by SetFireMode and not by the button table, so it keeps its value between UI
 * events.
 */
#include "game/kits/fps/input_control.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"
#include "game/cameras/pointer_up_listener.h"
#include "game/kits/fps/fps_player.h"
#include "game/kits/joystick/cross_platform_input.h"

namespace game {
namespace {

// A button read into a field: its hold, or its press (down this frame).
struct ButtonRead {
  std::string_view name;
  bool InputControl::*field;
  bool press;
};

// The position of an entry is also its index in `reads_->buttons`, which Update fills in this
// order. A name read both as hold and as press, such as "Jump", takes two entries.
constexpr std::array<ButtonRead, 32> kButtonReads = {{
    {"Reload", &InputControl::reloadPress, true},
    {"Fire Mode", &InputControl::fireModePress, true},
    {"Jump", &InputControl::jumpHold, false},
    {"Jump", &InputControl::jumpPress, true},
    {"Crouch", &InputControl::crouchHold, false},
    {"Prone", &InputControl::proneHold, false},
    {"Sprint", &InputControl::sprintHold, false},
    {"Lean Left", &InputControl::leanLeftHold, false},
    {"Lean Right", &InputControl::leanRightHold, false},
    {"Use", &InputControl::useHold, false},
    {"Holster Weapon", &InputControl::holsterPress, true},
    {"Drop Weapon", &InputControl::dropPress, true},
    {"Bullet Time", &InputControl::bulletTimePress, true},
    {"Move Object", &InputControl::moveHold, false},
    {"Move Object", &InputControl::movePress, true},
    {"Throw Object", &InputControl::throwHold, false},
    {"Help", &InputControl::helpPress, true},
    {"Pause", &InputControl::pausePress, true},
    {"Restart", &InputControl::restartHold, false},
    {"Exit", &InputControl::exitHold, false},
    {"Select Next Weapon", &InputControl::selectNextPress, true},
    {"Select Previous Weapon", &InputControl::selectPrevPress, true},
    {"Select Weapon 1", &InputControl::selectWeap1Press, true},
    {"Select Weapon 2", &InputControl::selectWeap2Press, true},
    {"Select Weapon 3", &InputControl::selectWeap3Press, true},
    {"Select Weapon 4", &InputControl::selectWeap4Press, true},
    {"Select Weapon 5", &InputControl::selectWeap5Press, true},
    {"Select Weapon 6", &InputControl::selectWeap6Press, true},
    {"Select Weapon 7", &InputControl::selectWeap7Press, true},
    {"Select Weapon 8", &InputControl::selectWeap8Press, true},
    {"Select Weapon 9", &InputControl::selectWeap9Press, true},
    {"Select Weapon 0", &InputControl::selectWeap0Press, true},
}};

// Without a current event system no finger counts as over the UI.
bool OverUi(int fingerId) {
  engine::Handle<engine::EventSystem> es = engine::EventSystem::current();
  return es && es->IsPointerOverGameObject(fingerId);
}

}  // namespace

InputControl::Reads::Reads() = default;

void InputControl::Start() {
  FPSPlayerComponent = GetComponent<FPSPlayer>();
}

void InputControl::Update() {
  FPSPlayer* player = FPSPlayerComponent.Get();
  // Fire is released here because the button table would not clear it; the other fields keep their
  // last values until reading resumes.
  if (player == nullptr || player->restarting) {
    fireHold = false;
    return;
  }
  engine::InputSystem& input = engine::Input::system();
  if (!reads_) {
    reads_.emplace();
    for (const ButtonRead& read : kButtonReads) reads_->buttons.emplace_back(read.name);
  }
  const float h = CrossPlatformInput::GetAxis(reads_->horizontal, input);
  const float v = CrossPlatformInput::GetAxis(reads_->vertical, input);
  leftHold = h < 0.0f;
  rightHold = h > 0.0f;
  forwardHold = v > 0.0f;
  backHold = v < 0.0f;
  moveXButton = h;
  moveYButton = v;

  const engine::Vector2 j(reads_->joystickX.Read(input), reads_->joystickY.Read(input));
  const float m = glm::length(j);
  // Rescales the stick so that output grows from 0 at the edge of the dead zone instead of
  // jumping. With `deadzone` 0.25, a length of 0.25 gives 0, 0.625 gives 0.375 / 0.75 = 0.5, and 1
  // gives 1.
  if (m < deadzone) {
    moveInput = engine::Vector2(0.0f);
  } else {
    // With a `deadzone` of 0 a resting stick gets here with length 0, and the check avoids
    // dividing by it.
    const engine::Vector2 dir = m > 0.00001f ? j / m : engine::Vector2(0.0f);
    moveInput = dir * ((m - deadzone) / (1.0f - deadzone));
  }
  // The two sources add up without a limit, for example 0.8 + 0.5 = 1.3, so readers have to cap
  // the sum themselves, as FirstPersonWalker does.
  moveX = moveXButton + moveInput.x;
  moveY = moveYButton + moveInput.y;

  ReadLook();
  ReadButtons(input);
}

// One finger turns the view unless a control is selected. With two, exactly one must be over the
// UI, and the other turns the view. Any other number of touches, or two fingers both on or both
// off the UI, leaves the look at 0.
void InputControl::ReadLook() {
  engine::Vector2 look(0.0f);
  const int count = engine::Input::touchCount();
  engine::Debug::LogWarning(TouchCountLine(count));
  if (count == 1) {
    engine::Debug::LogWarning("pointer not here:1");
    // Must come before the selection check, which answers `!isPointerUp` when nothing is selected;
    // a false left from an earlier frame would block the look.
    isPointerUp = true;
    const engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase == engine::TouchPhase::Moved && !IsPointerOverUIObject()) look = t.deltaPosition;
  } else if (count == 2) {
    engine::Debug::LogWarning("pointer click:2");
    isPointerUp = true;
    const engine::Touch t0 = engine::Input::GetTouch(0);
    const engine::Touch t1 = engine::Input::GetTouch(1);
    const bool o0 = OverUi(t0.fingerId);
    const bool o1 = OverUi(t1.fingerId);
    // The selection is asked for only when one finger is over the UI, since asking also adds a
    // listener and clears `isPointerUp`. A selected control other than "Joystick" then stops both
    // branches below.
    const bool s = (o0 != o1) && IsPointerOverUIObject1();
    if (o0 && !o1 && !s) {
      engine::Debug::LogWarning("pointer over ui finger zero:" +
                                std::string(o0 ? "True" : "False"));
      if (t1.phase == engine::TouchPhase::Moved) {
        engine::Debug::LogWarning("pointer get 1");
        look = t1.deltaPosition;
      }
    } else if (o1 && !o0 && !s) {
      engine::Debug::LogWarning("pointer over ui finger one:" + std::string(o1 ? "True" : "False"));
      if (t0.phase == engine::TouchPhase::Moved) {
        engine::Debug::LogWarning("pointer get 0");
        look = t0.deltaPosition;
      }
    }
  }
  lookX = look.x;
  lookY = look.y;
}

// Needs `reads_` to be filled, which Update does before calling. The version is stored so that
// frames without a button change skip the whole table.
void InputControl::ReadButtons(const engine::InputSystem& input) {
  if (input.buttonsVersion() == buttonsReadAt_) return;
  buttonsReadAt_ = input.buttonsVersion();
  for (std::size_t i = 0; i < kButtonReads.size(); ++i) {
    const ButtonRead& read = kButtonReads[i];
    engine::KeptButton& button = reads_->buttons[i];
    this->*read.field = read.press ? button.down(input) : button.held(input);
  }
}

// The warning is logged every frame, so the text is kept between calls. The initial -1 matches no
// real count, which makes the first call build it.
const std::string& InputControl::TouchCountLine(int count) {
  if (count != touchCountLineFor_) {
    touchCountLine_ = "pointer touch count:" + std::to_string(count);
    touchCountLineFor_ = count;
  }
  return touchCountLine_;
}

void InputControl::SetFireMode(bool isPressed) {
  fireHold = isPressed;
}

// Has side effects besides its answer: a selected control gets a pointer-up listener and
// `isPointerUp` turns false. With nothing selected, the pointer still counts as over the UI until
// `isPointerUp` is true again.
bool InputControl::OverSelected(bool joystickCounts) {
  engine::Handle<engine::EventSystem> es = engine::EventSystem::current();
  engine::GameObject* selected = es ? es->currentSelectedGameObject().Get() : nullptr;
  if (selected != nullptr && (joystickCounts || selected->name() != "Joystick")) {
    engine::Debug::LogWarning("pointer over selected ui object: " + selected->name());
    InitEventsSystem(engine::Handle<engine::GameObject>(selected));
    isPointerUp = false;
    return true;
  }
  return !isPointerUp;
}

bool InputControl::IsPointerOverUIObject() {
  return OverSelected(true);
}

bool InputControl::IsPointerOverUIObject1() {
  return OverSelected(false);
}

void InputControl::InitEventsSystem(engine::Handle<engine::GameObject> UI_Object) {
  // The handler is passed by name, so renaming OnPointerUp means changing this string too.
  AddPointerUpListener(UI_Object, *this, "OnPointerUp");
}

void InputControl::OnPointerUp() {
  isPointerUp = true;
}

// The factors 0.25 and 4 cancel out, leaving the input squared with its sign kept. At a smoothed
// frame time of 1/60 s, 0.5 gives 0.25 and -0.5 gives -0.25.
float InputControl::AccelerateInput(float input) const {
  return input * 0.25f * (std::fabs(input) * 4.0f) * engine().time().smoothDeltaTime * 60.0f;
}

}  // namespace game
