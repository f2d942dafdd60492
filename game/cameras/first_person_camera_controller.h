#pragma once

#include <string_view>
#include <tuple>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/input/kept_input.h"
#include "engine/math/vector.h"
#include "engine/meta/record_codec.h"
#include "engine/ui/rect.h"
#include "game/cameras/touchable_area.h"
#include "game/common/pitch_setter.h"
#include "game/common/yaw_setter.h"

namespace engine {
class RectTransform;
}

namespace game {

struct FirstPersonSettings {
  float horizontalSensitivity = 2.0f;
  float verticalSensitivity = 2.0f;
  float minVerticalAngle = -80.0f;
  float maxVerticalAngle = 80.0f;
  float lookSmoothTime = 0.1f;
  bool ignoreUIElements = true;
};

// Touch look for a first-person camera that is a child of a character body: drags inside the
// touchable area pitch the camera and yaw the body, both smoothed. Look input pauses while the
// movement axes "Horizontal"/"Vertical" are deflected by more than 0.1 and for 0.5 s after they
// come to rest.
class FirstPersonCameraController : public engine::Component {
 public:
  static constexpr float JOYSTICK_TIMEOUT = 0.5f;

  // May be empty: pitch still works then, and yaw input is gathered but applied to nothing.
  engine::Handle<engine::GameObject> characterBody;
  // When empty, touches anywhere on the screen steer the view.
  engine::Handle<engine::RectTransform> swipeTouchArea;
  FirstPersonSettings settings;
  bool enableMouseInput = true;
  bool invertY = false;
  float m_verticalLookAngle = 0.0f;
  float m_horizontalLookAngle = 0.0f;
  engine::Vector2 m_lastTouchPosition{0.0f};
  bool m_isTouching = false;
  bool m_isPointerUp = true;
  float m_currentVerticalAngle = 0.0f;
  // Carried from frame to frame by the smoothing, so it must change only there or in a reset.
  float m_verticalVelocity = 0.0f;
  float m_currentHorizontalAngle = 0.0f;
  float m_horizontalVelocity = 0.0f;
  bool m_isJoystickActive = false;
  float m_joystickInactiveTimer = 0.0f;
  engine::Rect m_touchableArea = kFullScreen;
  bool showDebugInfo = false;
  // Kept for the debug log line; the sign already includes invertY.
  float lastVerticalInput = 0.0f;

  void OnEnable() override;
  void LateUpdate() override;

  void ResetCamera();
  // The body was turned from outside (put at a starting point): the view takes its heading as
  // both the target and the smoothed yaw, so the next look step keeps it; the pitch stays.
  void FaceBodyHeading();
  void ResetTouchState();
  void ApplyLookInput(float horizontalLook, float verticalLook);
  void InitEventsSystem(engine::Handle<engine::GameObject> UI_Object);
  void OnPointerUp();
  bool IsPointerOverUIObject() const { return false; }
  void ProcessMouseInput() {}

 private:
  engine::KeptAxis horizontal_{"Horizontal"};
  engine::KeptAxis vertical_{"Vertical"};
  PitchSetter pitchSetter_;
  YawSetter bodyYawSetter_;  // on characterBody

  void InitializeTouchableArea();
  void ProcessTouchInput();
  void ApplyLookRotation();
};

}  // namespace game

// The strings are the names used in scene data, so renaming one breaks scenes that use it. A new
// setting needs its own key here before a scene can supply it.
template <>
struct engine::RecordLayout<game::FirstPersonSettings> {
  using S = game::FirstPersonSettings;
  static constexpr std::string_view name = "first-person settings";
  static constexpr auto keys =
      std::make_tuple(engine::Key("horizontalSensitivity", &S::horizontalSensitivity),
                      engine::Key("verticalSensitivity", &S::verticalSensitivity),
                      engine::Key("minVerticalAngle", &S::minVerticalAngle),
                      engine::Key("maxVerticalAngle", &S::maxVerticalAngle),
                      engine::Key("lookSmoothTime", &S::lookSmoothTime),
                      engine::Key("ignoreUIElements", &S::ignoreUIElements));
};
template <>
struct engine::FieldCodec<game::FirstPersonSettings>
    : engine::RecordCodec<game::FirstPersonSettings> {};
