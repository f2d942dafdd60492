/*
 * Keeps two copies of each look angle: a target that input moves at once, and a smoothed value
 * that follows it and is written to the transforms. LateUpdate drives the path each frame: it
 * reads the movement axes, lets ProcessTouchInput change the targets through ApplyLookInput unless
 * the joystick pause is on, and then always runs ApplyLookRotation. OnEnable, ResetCamera and
 * FaceBodyHeading set target and smoothed value together, so the view starts from a known angle
 * instead of gliding there.
 */
#include "game/cameras/first_person_camera_controller.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "game/cameras/pointer_up_listener.h"
#include "game/common/resting_damp.h"

namespace game {

void FirstPersonCameraController::OnEnable() {
  if (characterBody) {
    m_horizontalLookAngle = m_currentHorizontalAngle = characterBody->transform().eulerAngles().y;
    float pitch = transform().localEulerAngles().x;
    // Brings the pitch into the signed range that the clamp limits use: 350 becomes -10. Left at
    // 350, the first drag would clamp the target to maxVerticalAngle.
    if (pitch > 180.0f) pitch -= 360.0f;
    m_verticalLookAngle = m_currentVerticalAngle = pitch;
  }
  InitializeTouchableArea();
  m_isTouching = false;
  m_isPointerUp = true;
}

void FirstPersonCameraController::LateUpdate() {
  const float dt = engine().time().deltaTime;
  const engine::InputSystem& input = engine().State<engine::InputSystem>();
  const float h = horizontal_.Read(input);
  const float v = vertical_.Read(input);
  if (std::fabs(h) > 0.1f || std::fabs(v) > 0.1f) {
    m_isJoystickActive = true;
    m_joystickInactiveTimer = 0.0f;
  } else if (m_isJoystickActive) {
    m_joystickInactiveTimer += dt;
    // With frames of 0.1 s the fifth resting frame ends the pause, and touches are read again in
    // that same frame. The epsilon absorbs rounding in the summed frame times.
    if (m_joystickInactiveTimer + engine::kTimeEpsilon >= JOYSTICK_TIMEOUT) {
      m_isJoystickActive = false;
    }
  }
  if (!m_isJoystickActive) ProcessTouchInput();
  // Runs during the joystick pause too, so a turn already begun still eases to its target.
  ApplyLookRotation();
  if (showDebugInfo) {
    engine::Debug::Log(fmt::format("Vertical Look: Target={0}, Current={1}, Last Input={2}",
                                   m_verticalLookAngle, m_currentVerticalAngle, lastVerticalInput));
  }
}

void FirstPersonCameraController::ProcessTouchInput() {
  if (engine::Input::touchCount() == 0) return;
  const engine::Touch t = engine::Input::GetTouch(0);
  if (!InTouchableArea(m_touchableArea, t.position)) return;
  switch (t.phase) {
    case engine::TouchPhase::Began:
      m_lastTouchPosition = t.position;
      m_isTouching = true;
      m_isPointerUp = false;
      break;
    case engine::TouchPhase::Moved:
      // Drag pixels become degrees: 50 pixels at sensitivity 2 turn the target by 50 * 2 * 0.01 =
      // 1 degree.
      ApplyLookInput(
          (t.position.x - m_lastTouchPosition.x) * settings.horizontalSensitivity * 0.01f,
          (t.position.y - m_lastTouchPosition.y) * settings.verticalSensitivity * 0.01f);
      // Each move is measured from the previous one; without this step earlier travel would be
      // added again.
      m_lastTouchPosition = t.position;
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      m_isTouching = false;
      m_isPointerUp = true;
      break;
    case engine::TouchPhase::Stationary:
      break;
  }
}

void FirstPersonCameraController::ApplyLookInput(float horizontalLook, float verticalLook) {
  const float v = invertY ? verticalLook : -verticalLook;
  lastVerticalInput = v;
  // Only pitch is limited: with the default limits, 79 plus 3 stops at 80. Yaw is not wrapped, so
  // 350 plus 20 becomes 370 and the target stays 20 degrees ahead of the smoothed yaw.
  m_verticalLookAngle = engine::Mathf::Clamp(m_verticalLookAngle + v, settings.minVerticalAngle,
                                             settings.maxVerticalAngle);
  m_horizontalLookAngle += horizontalLook;
}

void FirstPersonCameraController::ApplyLookRotation() {
  const float dt = engine().time().deltaTime;
  m_currentVerticalAngle = SmoothDampResting(m_currentVerticalAngle, m_verticalLookAngle,
                                             m_verticalVelocity, settings.lookSmoothTime, dt);
  pitchSetter_.Set(transform(), m_currentVerticalAngle);
  if (characterBody) {
    m_currentHorizontalAngle = SmoothDampResting(m_currentHorizontalAngle, m_horizontalLookAngle,
                                                 m_horizontalVelocity, settings.lookSmoothTime, dt);
    bodyYawSetter_.Set(characterBody->transform(), m_currentHorizontalAngle);
  }
}

void FirstPersonCameraController::ResetCamera() {
  if (characterBody) {
    m_horizontalLookAngle = m_currentHorizontalAngle = characterBody->transform().eulerAngles().y;
  }
  m_verticalLookAngle = m_currentVerticalAngle = 0.0f;
  // Speed left from an earlier drag would carry the smoothed angles past the values just set.
  m_verticalVelocity = m_horizontalVelocity = 0.0f;
  ApplyLookRotation();
}

void FirstPersonCameraController::FaceBodyHeading() {
  if (!characterBody) return;
  m_horizontalLookAngle = m_currentHorizontalAngle = characterBody->transform().eulerAngles().y;
  m_horizontalVelocity = 0.0f;
}

void FirstPersonCameraController::ResetTouchState() {
  m_isTouching = false;
  m_isPointerUp = true;
}

void FirstPersonCameraController::InitEventsSystem(engine::Handle<engine::GameObject> UI_Object) {
  // The operation is passed by name, so renaming OnPointerUp means changing this string as well.
  AddPointerUpListener(UI_Object, *this, "OnPointerUp");
}

void FirstPersonCameraController::OnPointerUp() {
  m_isPointerUp = true;
}

void FirstPersonCameraController::InitializeTouchableArea() {
  engine::RectTransform* rect = swipeTouchArea.Get();
  if (rect == nullptr) {
    m_touchableArea = kFullScreen;
    return;
  }
  std::optional<engine::Rect> area = TouchableAreaOf(*rect);
  // Without a Canvas the area set earlier stays in force, whereas a missing swipeTouchArea selects
  // the full screen.
  if (!area) {
    engine::Debug::LogError("InitializeTouchableArea: No Canvas found in parent hierarchy");
    return;
  }
  m_touchableArea = *area;
  engine::Debug::Log("First person touch area set to: " + FormatArea(*area));
}

}  // namespace game
