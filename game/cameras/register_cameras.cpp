/*
 * Describes the camera components to the registry, giving each a type name, the members exposed as
 * fields and the methods that can be called by name. The strings are the link to data and to
 * lookups by name, so they must stay as they are even if a C++ member is renamed. Running state,
 * such as touch flags and smoothed angles, is left out.
 */
#include "game/cameras/register_cameras.h"

#include "engine/meta/registry.h"
#include "engine/ui/rect_transform.h"
#include "game/cameras/first_person_camera_controller.h"
#include "game/cameras/mouse_look_around.h"
#include "game/cameras/vehicle_camera_controller.h"
#include "game/cameras/vehicle_view_config.h"

namespace game {

void RegisterCamerasComponents(engine::Registry& registry) {
  using V = VehicleCameraController;
  // OnPointerUp must stay registered, because InitEventsSystem binds it by that string; without
  // the entry AddPointerUpListener returns without attaching anything.
  registry.Register<V>("VehicleCameraController")
      .Field("myLayerMask", &V::myLayerMask)
      .Field("mode", &V::mode)
      .Field("target", &V::target)
      .Field("targetFixedPosition", &V::targetFixedPosition)
      .Field("orbitSettings", &V::orbitSettings)
      .Field("smoothFollowSettings", &V::smoothFollowSettings)
      .Field("swipeSettings", &V::swipeSettings)
      .Field("swipeTouchArea", &V::swipeTouchArea)
      .Field("swipeModeActivator", &V::swipeModeActivator)
      .Field("shouldRaycast", &V::shouldRaycast)
      .Op("CameraChange", &V::CameraChange)
      .Op("ConfigureCamera", &V::ConfigureCamera)
      .Op("ResetCamera", &V::ResetCamera)
      .Op("ResetTouchState", &V::ResetTouchState)
      .Op("InitEventsSystem", &V::InitEventsSystem)
      .Op("OnPointerUp", &V::OnPointerUp);
  // Has fields only: VehicleCameraController::ConfigureCamera reads them from the vehicle and
  // copies them into its own settings.
  registry.Register<VehicleViewConfig>("VehicleViewConfig")
      .Field("lookAtPoint", &VehicleViewConfig::lookAtPoint)
      .Field("driverView", &VehicleViewConfig::driverView)
      .Field("viewDistance", &VehicleViewConfig::viewDistance)
      .Field("viewHeight", &VehicleViewConfig::viewHeight)
      .Field("viewDamping", &VehicleViewConfig::viewDamping)
      .Field("viewMinDistance", &VehicleViewConfig::viewMinDistance)
      .Field("viewMinHeight", &VehicleViewConfig::viewMinHeight);
  using F = FirstPersonCameraController;
  // The whole settings struct is one field, read through its RecordCodec.
  registry.Register<F>("FirstPersonCameraController")
      .Field("characterBody", &F::characterBody)
      .Field("swipeTouchArea", &F::swipeTouchArea)
      .Field("settings", &F::settings)
      .Field("enableMouseInput", &F::enableMouseInput)
      .Field("invertY", &F::invertY)
      .Field("showDebugInfo", &F::showDebugInfo)
      .Op("ResetCamera", &F::ResetCamera)
      .Op("ResetTouchState", &F::ResetTouchState)
      .Op("ApplyLookInput", &F::ApplyLookInput)
      .Op("InitEventsSystem", &F::InitEventsSystem)
      .Op("OnPointerUp", &F::OnPointerUp);
  // The two rotation fields are the starting angles. Update overwrites the transform's rotation
  // from them, so a rotation set on the transform itself does not last.
  registry.Register<MouseLookAround>("MouseLookAround")
      .Field("target", &MouseLookAround::target)
      .Field("rotationX", &MouseLookAround::rotationX)
      .Field("rotationY", &MouseLookAround::rotationY)
      .Field("sensitivity", &MouseLookAround::sensitivity)
      .Field("followSpeed", &MouseLookAround::followSpeed)
      .Field("followDistance", &MouseLookAround::followDistance);
}

}  // namespace game
