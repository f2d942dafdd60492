/*
 * Turns axes, buttons and touches into plain fields once per frame: movement first, then look,
 * then buttons. Firing is the exception, as fireHold is set from outside through SetFireMode. The
 * touch code and the UI test share isPointerUp, which ReadLook raises before it asks whether the
 * pointer is over the UI, so the order of those steps matters.
 */
#include "game/input/input_control.h"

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

// Without a current event system no finger counts as over the UI.
bool OverUi(int fingerId) {
  engine::Handle<engine::EventSystem> es = engine::EventSystem::current();
  return es && es->IsPointerOverGameObject(fingerId);
}

}  // namespace

void InputControl::Start() {
  FPSPlayerComponent = GetComponent<FPSPlayer>();
}

void InputControl::Update() {
  FPSPlayer* player = FPSPlayerComponent.Get();
  if (player == nullptr || player->restarting) {
    // Nothing else in Update clears fireHold, so without this a held shot would last through a
    // restart. The other fields keep their last values.
    fireHold = false;
    return;
  }
  const float h = CrossPlatformInput::GetAxis("Horizontal");
  const float v = CrossPlatformInput::GetAxis("Vertical");
  leftHold = h < 0.0f;
  rightHold = h > 0.0f;
  forwardHold = v > 0.0f;
  backHold = v < 0.0f;
  moveXButton = h;
  moveYButton = v;

  const engine::Vector2 j(engine::Input::GetAxis("Joystick Move X"),
                          engine::Input::GetAxis("Joystick Move Y"));
  const float m = glm::length(j);
  // Rescales what lies beyond the dead zone so movement starts from 0 at its edge instead of
  // jumping. With a deadzone of 0.2, a tilt of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The deadzone
  // must stay below 1, or the divisor is no longer positive.
  if (m < deadzone) {
    moveInput = engine::Vector2(0.0f);
  } else {
    // With a deadzone of 0 a stick at rest gets here with m = 0, and the test keeps it from
    // dividing by zero.
    const engine::Vector2 dir = m > 0.00001f ? j / m : engine::Vector2(0.0f);
    moveInput = dir * ((m - deadzone) / (1.0f - deadzone));
  }
  // The two sources add up without a clamp, so 1 from the buttons and 0.5 from the stick give 1.5.
  moveX = moveXButton + moveInput.x;
  moveY = moveYButton + moveInput.y;

  ReadLook();
  ReadButtons();
}

void InputControl::ReadLook() {
  engine::Vector2 look(0.0f);
  const int count = engine::Input::touchCount();
  engine::Debug::LogWarning("pointer touch count:" + std::to_string(count));
  if (count == 1) {
    engine::Debug::LogWarning("pointer not here:" + std::to_string(count));
    // Must come before the UI test: with nothing selected, OverSelected answers !isPointerUp, and
    // a value left false would block the look.
    isPointerUp = true;
    const engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase == engine::TouchPhase::Moved && !IsPointerOverUIObject()) look = t.deltaPosition;
  } else if (count == 2) {
    engine::Debug::LogWarning("pointer click:" + std::to_string(count));
    isPointerUp = true;
    const engine::Touch t0 = engine::Input::GetTouch(0);
    const engine::Touch t1 = engine::Input::GetTouch(1);
    const bool o0 = OverUi(t0.fingerId);
    const bool o1 = OverUi(t1.fingerId);
    // The && runs the UI test, which can attach a listener and lower isPointerUp, only when
    // exactly one finger is over the UI. A selected "Joystick" does not count here, so one thumb
    // can steer while the other finger looks.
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
  // Written on every call, so the look drops to zero when a finger rests or lifts, or when three
  // or more touch.
  lookX = look.x;
  lookY = look.y;
}

// Press fields come from GetButtonDown and hold fields from GetButton. "Jump" and "Move Object"
// are read both ways.
void InputControl::ReadButtons() {
  const engine::InputSystem& input = engine::Input::system();
  const auto press = [&input](std::string_view name) { return input.GetButtonDown(name); };
  const auto hold = [&input](std::string_view name) { return input.GetButton(name); };
  reloadPress = press("Reload");
  fireModePress = press("Fire Mode");
  jumpHold = hold("Jump");
  jumpPress = press("Jump");
  crouchHold = hold("Crouch");
  proneHold = hold("Prone");
  sprintHold = hold("Sprint");
  leanLeftHold = hold("Lean Left");
  leanRightHold = hold("Lean Right");
  useHold = hold("Use");
  holsterPress = press("Holster Weapon");
  dropPress = press("Drop Weapon");
  bulletTimePress = press("Bullet Time");
  moveHold = hold("Move Object");
  movePress = press("Move Object");
  throwHold = hold("Throw Object");
  helpPress = press("Help");
  pausePress = press("Pause");
  restartHold = hold("Restart");
  exitHold = hold("Exit");
  selectNextPress = press("Select Next Weapon");
  selectPrevPress = press("Select Previous Weapon");
  selectWeap1Press = press("Select Weapon 1");
  selectWeap2Press = press("Select Weapon 2");
  selectWeap3Press = press("Select Weapon 3");
  selectWeap4Press = press("Select Weapon 4");
  selectWeap5Press = press("Select Weapon 5");
  selectWeap6Press = press("Select Weapon 6");
  selectWeap7Press = press("Select Weapon 7");
  selectWeap8Press = press("Select Weapon 8");
  selectWeap9Press = press("Select Weapon 9");
  selectWeap0Press = press("Select Weapon 0");
}

// The value stays until the next call, or until Update finds the player missing or restarting.
void InputControl::SetFireMode(bool isPressed) {
  fireHold = isPressed;
}

// A selected object counts as being under the pointer and lowers isPointerUp, so later calls still
// answer true after the selection is gone, until OnPointerUp or ReadLook raises it. With
// joystickCounts false, an object named "Joystick" is treated as no selection.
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
  // The handler is given as text, so the compiler will not notice if OnPointerUp is renamed and
  // this string is not.
  AddPointerUpListener(UI_Object, *this, "OnPointerUp");
}

void InputControl::OnPointerUp() {
  isPointerUp = true;
}

// The 0.25 and 4 cancel, leaving input * |input|, which softens small inputs and keeps the sign.
// At a smoothed frame time of 1/60 s, 0.5 gives 0.25 and -0.5 gives -0.25; at 1/30 s both double.
float InputControl::AccelerateInput(float input) const {
  return input * 0.25f * (std::fabs(input) * 4.0f) * engine().time().smoothDeltaTime * 60.0f;
}

}  // namespace game
