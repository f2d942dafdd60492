/*
 * Holds the tunable values of the follow, orbit and swipe camera modes and describes them to the
 * engine's record codec. Each mode has a plain struct whose member initialisers are its defaults.
 * A RecordLayout specialisation ties the struct's members to text keys, and a FieldCodec
 * specialisation inherits the generic record codec so that the whole struct can serve as one
 * field. VehicleCameraController holds one of each struct. Keeping a minimum below its maximum is
 * up to whoever sets the values.
 */
#pragma once

#include <string_view>
#include <tuple>

#include "engine/meta/record_codec.h"
#include "engine/ui/rect.h"
#include "game/cameras/touchable_area.h"

namespace game {

struct CameraSmoothFollowSettings {
  float distance = 10.0f;
  float height = 5.0f;
  float viewHeightRatio = 0.5f;
  float heightDamping = 2.0f;
  float rotationDamping = 100.0f;
  bool followVelocity = true;
  float velocityDamping = 5.0f;
};

struct CameraOrbitSettings {
  float distance = 10.0f;
  float horizontalSpeed = 5.0f;
  float verticalSpeed = 2.5f;
  float distanceSpeed = 10.0f;
  float minVerticalAngle = -20.0f;
  float maxVerticalAngle = 80.0f;
  // The default distance of 10 lies inside this 5 to 50 range; keep it inside when changing either
  // bound.
  float minDistance = 5.0f;
  float maxDistance = 50.0f;
  float orbitDamping = 4.0f;
  float distanceDamping = 4.0f;
};

struct CameraSwipeSettings {
  float distance = 2.0f;
  float height = 3.0f;
  float horizontalSensitivity = 0.5f;
  float verticalSensitivity = 0.3f;
  float minVerticalAngle = -20.0f;
  float maxVerticalAngle = 80.0f;
  engine::Rect touchableArea = kFullScreen;
  bool ignoreUIElements = true;
};

}  // namespace game

template <>
struct engine::RecordLayout<game::CameraSmoothFollowSettings> {
  using S = game::CameraSmoothFollowSettings;
  static constexpr std::string_view name = "smooth follow settings";
  // The text key and the member pointer are independent: renaming a member leaves the key as it
  // is, while changing the string changes the name that data must use.
  static constexpr auto keys =
      std::make_tuple(engine::Key("distance", &S::distance), engine::Key("height", &S::height),
                      engine::Key("viewHeightRatio", &S::viewHeightRatio),
                      engine::Key("heightDamping", &S::heightDamping),
                      engine::Key("rotationDamping", &S::rotationDamping),
                      engine::Key("followVelocity", &S::followVelocity),
                      engine::Key("velocityDamping", &S::velocityDamping));
};
// Deriving from RecordCodec instantiates it here, so the layout specialisation has to stand above
// this one.
template <>
struct engine::FieldCodec<game::CameraSmoothFollowSettings>
    : engine::RecordCodec<game::CameraSmoothFollowSettings> {};

template <>
struct engine::RecordLayout<game::CameraOrbitSettings> {
  using S = game::CameraOrbitSettings;
  static constexpr std::string_view name = "orbit settings";
  // A member added to the struct stays unknown to the codec until it gets an entry in this tuple.
  static constexpr auto keys = std::make_tuple(
      engine::Key("distance", &S::distance), engine::Key("horizontalSpeed", &S::horizontalSpeed),
      engine::Key("verticalSpeed", &S::verticalSpeed),
      engine::Key("distanceSpeed", &S::distanceSpeed),
      engine::Key("minVerticalAngle", &S::minVerticalAngle),
      engine::Key("maxVerticalAngle", &S::maxVerticalAngle),
      engine::Key("minDistance", &S::minDistance), engine::Key("maxDistance", &S::maxDistance),
      engine::Key("orbitDamping", &S::orbitDamping),
      engine::Key("distanceDamping", &S::distanceDamping));
};
template <>
struct engine::FieldCodec<game::CameraOrbitSettings>
    : engine::RecordCodec<game::CameraOrbitSettings> {};

template <>
struct engine::RecordLayout<game::CameraSwipeSettings> {
  using S = game::CameraSwipeSettings;
  static constexpr std::string_view name = "swipe settings";
  // A tuple rather than an array, because the member pointers differ in type: float, Rect and
  // bool.
  static constexpr auto keys =
      std::make_tuple(engine::Key("distance", &S::distance), engine::Key("height", &S::height),
                      engine::Key("horizontalSensitivity", &S::horizontalSensitivity),
                      engine::Key("verticalSensitivity", &S::verticalSensitivity),
                      engine::Key("minVerticalAngle", &S::minVerticalAngle),
                      engine::Key("maxVerticalAngle", &S::maxVerticalAngle),
                      engine::Key("touchableArea", &S::touchableArea),
                      engine::Key("ignoreUIElements", &S::ignoreUIElements));
};
template <>
struct engine::FieldCodec<game::CameraSwipeSettings>
    : engine::RecordCodec<game::CameraSwipeSettings> {};
