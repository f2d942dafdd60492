/*
 * Places a camera around a vehicle in one of four modes. LateUpdate settles the mode first, from
 * the activator object and the change key, resets the camera state if the mode differs from the
 * last frame's, and then runs that mode's step. The steps share the target, the raycast switch and
 * the layer mask, and rely on LateUpdate having checked that the target exists. ConfigureCamera
 * moves the whole rig to another vehicle and seeds the angles again from it.
 */
#include "game/cameras/vehicle_camera_controller.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_transform.h"
#include "game/cameras/pointer_up_listener.h"
#include "game/cameras/vehicle_view_config.h"
#include "game/common/camera_heading.h"

namespace game {
namespace {

using engine::Mathf;
using engine::Quat;
using engine::Vector3;

float FrameTime() {
  return engine::Engine::Current().time().deltaTime;
}
// Share of the remaining way to cover this frame: a rate of 5 over 0.02 s gives 0.1. The cap at 1
// makes a long frame land on the goal instead of passing it.
float Blend(float rate) {
  return Mathf::Clamp01(rate * FrameTime());
}

}  // namespace

void VehicleCameraController::OnEnable() {
  if (!target) return;
  InitializeMouseOrbit();
  InitializeSwipeControl();
  InitializeTouchableArea();
  ResetCamera();
  if (swipeModeActivator) {
    wasSwipeModeActivatorActive = swipeModeActivator->activeSelf();
    // An activator that is already on counts as a switch made now. LateUpdate reacts only to
    // changes, so it would not enter swipe mode for it.
    if (wasSwipeModeActivatorActive) {
      previousMode = mode;
      mode = Mode::SwipeControl;
    }
  }
}

void VehicleCameraController::LateUpdate() {
  if (!target) return;
  if (swipeModeActivator) {
    const bool a = swipeModeActivator->activeSelf();
    // Only the change from off to on stores the mode, and not when swipe mode is already running,
    // so previousMode does not become SwipeControl here.
    if (a && !wasSwipeModeActivatorActive && mode != Mode::SwipeControl) {
      previousMode = mode;
      mode = Mode::SwipeControl;
    }
    // Goes back only if swipe mode is still current; a mode picked in the meantime is kept.
    if (!a && wasSwipeModeActivatorActive && mode == Mode::SwipeControl) mode = previousMode;
    wasSwipeModeActivatorActive = a;
  }
  if (engine::Input::GetKeyDown(changeCameraKey)) CameraChange();
  // Comes after both sources of a mode change, so the new mode's step starts from fresh state in
  // the same frame.
  if (mode != m_prevMode) {
    ResetCamera();
    m_prevMode = mode;
  }
  switch (mode) {
    case Mode::Fixed:
      FixedStep();
      break;
    case Mode::SmoothFollow:
      SmoothFollowStep();
      break;
    case Mode::MouseOrbit:
      OrbitStep();
      break;
    case Mode::SwipeControl:
      SwipeStep();
      break;
  }
}

void VehicleCameraController::CameraChange() {
  // Steps through the modes in a ring: value 3 goes to (3 + 1) % 4 = 0. A fifth mode would need
  // the divisor changed too.
  mode = static_cast<Mode>((static_cast<int32_t>(mode) + 1) % 4);
}

void VehicleCameraController::ConfigureCamera(engine::Handle<engine::GameObject> vehicle) {
  if (!vehicle) return;
  auto* config = vehicle->GetComponentInChildren<VehicleViewConfig>(true);
  if (config != nullptr) {
    const float yaw = vehicle->transform().eulerAngles().y;
    // Applies to half of the headings: at yaw 270 the look-at point loses its local rotation, at
    // 90 it keeps it.
    if (yaw >= 180.0f && yaw < 360.0f && config->lookAtPoint) {
      config->lookAtPoint->transform().SetLocalRotation(Quat::identity);
    }
    engine::Handle<engine::GameObject> pivot = config->lookAtPoint ? config->lookAtPoint : vehicle;
    target = pivot;
    targetFixedPosition = pivot;
    smoothFollowSettings.distance = config->viewDistance;
    orbitSettings.distance = config->viewDistance;
    smoothFollowSettings.height = config->viewHeight;
    smoothFollowSettings.rotationDamping = config->viewDamping;
    orbitSettings.minDistance = config->viewMinDistance;
    // The view's minimum height serves as the orbit's lower angle limit.
    orbitSettings.minVerticalAngle = config->viewMinHeight;
  } else {
    target = vehicle;
    targetFixedPosition = vehicle;
  }
  // Set for every vehicle, with or without a view config, so distance and height from the scene do
  // not survive this call.
  swipeSettings.distance = 2.0f;
  swipeSettings.height = 3.0f;
  // Must follow the change of target, since the starting angles are read from it.
  InitializeMouseOrbit();
  InitializeSwipeControl();
  ResetCamera();
  engine::Debug::Log("Camera configured for vehicle: " + vehicle->name());
}

void VehicleCameraController::ResetCamera() {
  ResetSmoothFollow();
  m_isTouching = false;
  isPointerUp = true;
  if (mode == Mode::SwipeControl) InitializeSwipeControl();
}

void VehicleCameraController::SetTouchableArea(engine::Handle<engine::RectTransform> areaRect) {
  engine::RectTransform* rect = areaRect.Get();
  // A rectangle without size would contain no touch at all, so it is treated like a missing one.
  if (rect == nullptr || rect->rect().width <= 0.0f || rect->rect().height <= 0.0f) {
    swipeSettings.touchableArea = kFullScreen;
    return;
  }
  std::optional<engine::Rect> area = TouchableAreaOf(*rect);
  if (!area) {
    engine::Debug::LogWarning(
        "SetTouchableArea: No Canvas found in parent hierarchy, using full screen");
    swipeSettings.touchableArea = kFullScreen;
    return;
  }
  swipeSettings.touchableArea = *area;
  engine::Debug::Log("Touch area set to: " + FormatArea(*area));
}

void VehicleCameraController::ResetTouchState() {
  m_isTouching = false;
  isPointerUp = true;
}

void VehicleCameraController::InitEventsSystem(engine::Handle<engine::GameObject> UI_Object) {
  AddPointerUpListener(UI_Object, *this, "OnPointerUp");
}

void VehicleCameraController::OnPointerUp() {
  isPointerUp = true;
}

void VehicleCameraController::InitializeMouseOrbit() {
  // Starts the eased distance at the configured one, so the orbit does not open with a zoom.
  m_orbitDistance = orbitSettings.distance;
  engine::GameObject* pivot = Pivot();
  if (pivot == nullptr) return;
  const Vector3 e = pivot->transform().eulerAngles();
  m_orbitX = e.y;
  m_orbitY = e.x;
}

void VehicleCameraController::InitializeSwipeControl() {
  if (!target) return;
  m_swipeX = target->transform().eulerAngles().y;
  m_swipeY = 0.0f;
  m_isTouching = false;
}

void VehicleCameraController::InitializeTouchableArea() {
  if (swipeTouchArea) {
    SetTouchableArea(swipeTouchArea);
  } else {
    swipeSettings.touchableArea = kFullScreen;
  }
}

void VehicleCameraController::ResetSmoothFollow() {
  if (!target) return;
  const engine::Transform& t = target->transform();
  // Starting at the target's own position keeps the next step from reading a jump as speed. The
  // forward velocity gives the heading a direction to blend from before the vehicle moves.
  m_smoothLastPos = t.position();
  m_smoothVelocity = t.forward() * 2.0f;
  m_smoothTargetAngle = t.eulerAngles().y;
}

// Prefers the fixed position object and falls back to the target; the result can be null, so
// callers check it.
engine::GameObject* VehicleCameraController::Pivot() const {
  if (targetFixedPosition) return targetFixedPosition.Get();
  return target.Get();
}

void VehicleCameraController::PullIn(Vector3& position) {
  if (!shouldRaycast) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Linecast(target->transform().position(), position, hit, myLayerMask)) {
    return;
  }
  // At 0.02 s the step is 1000 units, in practice straight to the hit point. Only x and z are
  // taken over, so the camera keeps its height.
  const Vector3 moved = engine::Vec3::MoveTowards(position, hit.point, 50000.0f * FrameTime());
  position.x = moved.x;
  position.z = moved.z;
}

void VehicleCameraController::FixedStep() {
  engine::GameObject* pivot = Pivot();
  if (pivot == nullptr) return;
  engine::Transform& cam = transform();
  Vector3 position = pivot->transform().position();
  cam.SetRotation(pivot->transform().rotation());
  PullIn(position);
  cam.SetPosition(position);
}

void VehicleCameraController::SmoothFollowStep() {
  const CameraSmoothFollowSettings& s = smoothFollowSettings;
  const engine::Transform& t = target->transform();
  const Vector3 targetPos = t.position();
  const float dt = FrameTime();
  Vector3 v(0.0f);
  // A frame with no elapsed time would divide by zero; it counts as standing still.
  if (dt > 0.0f) {
    v = Vector3((targetPos.x - m_smoothLastPos.x) / dt, 0.0f,
                (targetPos.z - m_smoothLastPos.z) / dt);
  }
  m_smoothLastPos = targetPos;
  // Below 1 unit per second the old heading stays, so a vehicle that stops or jitters does not
  // swing the camera.
  if (glm::length(v) > 1.0f) {
    m_smoothVelocity = engine::Vec3::Lerp(m_smoothVelocity, v, Blend(s.velocityDamping));
    // With x first, the angle is measured from +z: a velocity along +z gives 0 and one along +x
    // gives 90.
    m_smoothTargetAngle = std::atan2(m_smoothVelocity.x, m_smoothVelocity.z) * Mathf::Rad2Deg;
  }
  if (!s.followVelocity) m_smoothTargetAngle = engine::Quat::Yaw(t.rotation());

  engine::Transform& cam = transform();
  const float currentYaw = CameraHeadingMemo(engine()).Yaw(cam.rotation());
  // DeltaAngle takes the short way round: from 350 to 10 is +20, so a blend of 0.1 gives 352
  // rather than turning back through 180.
  const float yaw =
      currentYaw + Mathf::DeltaAngle(currentYaw, m_smoothTargetAngle) * Blend(s.rotationDamping);
  const float height =
      Mathf::Lerp(cam.position().y, targetPos.y + s.height, Blend(s.heightDamping));
  Vector3 position =
      targetPos - (engine::Quat::YawRotation(yaw) * engine::Vec3::forward) * s.distance;
  position.y = height;
  cam.SetPosition(position);
  // The aim is taken from the unobstructed position; PullIn afterwards moves the camera without
  // turning it.
  cam.LookAt(targetPos + Vector3(0.0f, s.height * s.viewHeightRatio, 0.0f));
  PullIn(position);
  position.y = height;
  cam.SetPosition(position);
}

void VehicleCameraController::OrbitStep() {
  CameraOrbitSettings& s = orbitSettings;
  engine::GameObject* pivot = Pivot();
  if (pivot == nullptr) return;
  engine::Vector2 drag(0.0f);
  const int count = engine::Input::touchCount();
  if (count >= 1) {
    const engine::Touch t0 = engine::Input::GetTouch(0);
    if (t0.phase == engine::TouchPhase::Moved) drag = t0.deltaPosition;
  }
  float pinch = 0.0f;
  if (count == 2) {
    const engine::Touch a = engine::Input::GetTouch(0);
    const engine::Touch b = engine::Input::GetTouch(1);
    if (a.phase != engine::TouchPhase::Stationary && b.phase != engine::TouchPhase::Stationary) {
      const float before =
          glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
      // Positive when the fingers close: from 150 to 100 pixels apart gives 50, which lengthens
      // the distance for a positive distanceSpeed.
      pinch = before - glm::length(a.position - b.position);
    }
  }
  m_orbitX += drag.x * s.horizontalSpeed;
  m_orbitY =
      Mathf::Clamp(m_orbitY - drag.y * s.verticalSpeed, s.minVerticalAngle, s.maxVerticalAngle);
  // Written back into the settings, so a pinch lasts; m_orbitDistance then follows it gradually.
  s.distance = Mathf::Clamp(s.distance + pinch * s.distanceSpeed, s.minDistance, s.maxDistance);
  m_orbitDistance = Mathf::Lerp(m_orbitDistance, s.distance, Blend(s.distanceDamping));

  engine::Transform& cam = transform();
  const float fraction = std::min(FrameTime() * s.orbitDamping, 1.0f);
  const engine::Quaternion rotation =
      Quat::Slerp(cam.rotation(), engine::Quat::YawRotation(m_orbitX), fraction);
  cam.SetRotation(rotation);
  // The offset uses the rotation just blended, so the pivot stays straight ahead even halfway
  // through a turn.
  cam.SetPosition(pivot->transform().position() + rotation * Vector3(0.0f, 0.0f, -m_orbitDistance));

  if (!shouldRaycast) return;
  engine::RaycastHit hit;
  if (engine::Physics::Linecast(target->transform().position(), cam.position(), hit, myLayerMask)) {
    // This mode hides the mesh in the way instead of moving the camera. Each is remembered once
    // and stays hidden until a frame in which the line is clear.
    auto* mesh = hit.collider ? hit.collider->GetComponent<engine::MeshRenderer>() : nullptr;
    if (mesh != nullptr) {
      mesh->SetEnabled(false);
      engine::Handle<engine::MeshRenderer> h(mesh);
      if (std::find(m_MeshRenderer.begin(), m_MeshRenderer.end(), h) == m_MeshRenderer.end()) {
        m_MeshRenderer.push_back(h);
      }
    }
  } else {
    while (!m_MeshRenderer.empty()) {
      // The handle is tested because the renderer may be gone by now.
      if (engine::MeshRenderer* mesh = m_MeshRenderer.back().Get()) mesh->SetEnabled(true);
      m_MeshRenderer.pop_back();
    }
  }
}

void VehicleCameraController::SwipeStep() {
  const CameraSwipeSettings& s = swipeSettings;
  if (engine::Input::touchCount() >= 1) {
    const engine::Touch t = engine::Input::GetTouch(0);
    if (InTouchableArea(s.touchableArea, t.position)) {
      switch (t.phase) {
        case engine::TouchPhase::Began:
          m_lastTouchPosition = t.position;
          m_isTouching = true;
          break;
        case engine::TouchPhase::Moved:
          // At a sensitivity of 2, a drag of 10 pixels turns 10 * 2 * 0.03 = 0.6 degrees.
          m_swipeX += (t.position.x - m_lastTouchPosition.x) * s.horizontalSensitivity * 0.03f;
          m_swipeY = Mathf::Clamp(
              m_swipeY - (t.position.y - m_lastTouchPosition.y) * s.verticalSensitivity * 0.03f,
              s.minVerticalAngle, s.maxVerticalAngle);
          m_lastTouchPosition = t.position;
          break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
          m_isTouching = false;
          break;
        case engine::TouchPhase::Stationary:
          break;
      }
    }
  }
  engine::Transform& cam = transform();
  // This rotation only supplies the forward direction; LookAt replaces it below.
  cam.SetRotation(Quat::Euler(m_swipeY, m_swipeX, 0.0f));
  const Vector3 f = cam.forward();
  const Vector3 tp = target->transform().position();
  // Height is fixed, so pitch changes only the reach: at 60 degrees the horizontal part of forward
  // is 0.5, and a distance of 2 leaves the camera 1 unit away.
  Vector3 position(tp.x - f.x * s.distance, tp.y + s.height, tp.z - f.z * s.distance);
  cam.SetPosition(position);
  cam.LookAt(Vector3(tp.x, tp.y + 1.0f, tp.z));
  if (!shouldRaycast) return;
  engine::RaycastHit hit;
  if (engine::Physics::Linecast(tp, position, hit, myLayerMask)) {
    // Stops 0.2 units off the surface along its normal, so the camera does not sit in the wall,
    // and keeps its height and aim.
    cam.SetPosition(Vector3(hit.point.x + hit.normal.x * 0.2f, tp.y + s.height,
                            hit.point.z + hit.normal.z * 0.2f));
  }
}

}  // namespace game
