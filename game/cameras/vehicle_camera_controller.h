#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/input/key_code.h"
#include "engine/math/vector.h"
#include "engine/meta/field_codec.h"
#include "engine/ui/rect.h"
#include "game/cameras/vehicle_camera_settings.h"

namespace engine {
class MeshRenderer;
class RectTransform;
}  // namespace engine

namespace game {

// The third-person camera. Late in every frame it places the camera relative to `target` in one
// of four modes (fixed pivot, smooth follow, touch orbit, swipe) and keeps the target in sight:
// the fixed, follow and swipe modes pull the camera in front of an obstacle on `myLayerMask`,
// the orbit mode hides the obstacle's mesh.
class VehicleCameraController : public engine::Component {
 public:
  enum class Mode : int32_t { Fixed = 0, SmoothFollow = 1, MouseOrbit = 2, SwipeControl = 3 };

  int myLayerMask = 0;
  Mode mode = Mode::SmoothFollow;
  engine::Handle<engine::GameObject> target;
  engine::Handle<engine::GameObject> targetFixedPosition;
  engine::KeyCode changeCameraKey = engine::KeyCode::C;
  CameraOrbitSettings orbitSettings;
  CameraSmoothFollowSettings smoothFollowSettings;
  CameraSwipeSettings swipeSettings;
  engine::Handle<engine::RectTransform> swipeTouchArea;
  engine::Handle<engine::GameObject> swipeModeActivator;
  bool wasSwipeModeActivatorActive = false;
  Mode previousMode = Mode::SmoothFollow;
  bool isPointerUp = true;
  float m_swipeX = 0.0f;
  float m_swipeY = 0.0f;
  engine::Vector2 m_lastTouchPosition{0.0f};
  bool m_isTouching = false;
  Mode m_prevMode = Mode::SmoothFollow;
  bool shouldRaycast = true;
  engine::Vector3 m_smoothLastPos{0.0f};
  engine::Vector3 m_smoothVelocity{0.0f};
  float m_smoothTargetAngle = 0.0f;
  float m_orbitX = 0.0f;
  float m_orbitY = 0.0f;
  float m_orbitDistance = 0.0f;
  std::vector<engine::Handle<engine::MeshRenderer>> m_MeshRenderer;

  void OnEnable() override;
  void LateUpdate() override;

  // Fixed -> SmoothFollow -> MouseOrbit -> SwipeControl -> Fixed.
  void CameraChange();
  void ConfigureCamera(engine::Handle<engine::GameObject> vehicle);
  void ResetCamera();
  void SetTouchableArea(engine::Handle<engine::RectTransform> areaRect);
  void ResetTouchState();
  void InitEventsSystem(engine::Handle<engine::GameObject> UI_Object);
  void OnPointerUp();
  bool IsPointerOverUIObject() const { return false; }

 private:
  void InitializeMouseOrbit();
  void InitializeSwipeControl();
  void InitializeTouchableArea();
  void ResetSmoothFollow();
  void PullIn(engine::Vector3& position);
  void FixedStep();
  void SmoothFollowStep();
  void OrbitStep();
  void SwipeStep();
  engine::GameObject* Pivot() const;
};

}  // namespace game

template <>
struct engine::EnumNames<game::VehicleCameraController::Mode> {
  static constexpr std::array<std::string_view, 4> names = {"Fixed", "SmoothFollow", "MouseOrbit",
                                                            "SwipeControl"};
};
