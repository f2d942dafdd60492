/*
 * Chooses the rig's weapon, moves its body and takes it out of play on death. The first-person
 * body is two objects, a root and a player object below it that walks: PlaceFirstPersonBody sets
 * both, and activeBody prefers the player object. SetPlayerStartingPoint finds the body to move
 * through the minimap's target, so that target has to be set before the call. PlayerDead asks
 * activeBody for the place of death while the rig is still active.
 */
#include "game/player/player_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/rendering/camera.h"
#include "game/cameras/first_person_camera_controller.h"
#include "game/cameras/vehicle_camera_controller.h"
#include "game/cameras/vehicle_view_config.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/fps/fps_player.h"
#include "game/kits/fps/player_weapons.h"
#include "game/kits/minimap/bl_mini_map.h"
#include "game/player/player_hud.h"

namespace game {

void PlayerController::ChangeWeapon(bool usesBaton, bool usesGun_) {
  PlayerWeapons* weapons =
      firstPersonPlayer ? firstPersonPlayer->GetComponentInChildren<PlayerWeapons>(true) : nullptr;
  if (weapons == nullptr) {
    engine::Debug::LogWarning("PlayerController: no weapons under the first-person body");
    return;
  }
  // With both flags true the baton wins: slot 1, with the crosshair and gun indicator off. With
  // both false, SelectFirstWeapon still runs, on the firstWeapon set earlier.
  if (usesBaton || usesGun_) {
    FPSPlayer* player = firstPersonPlayer->GetComponentInChildren<FPSPlayer>(true);
    weapons->firstWeapon = usesBaton ? 1 : 0;
    if (player != nullptr && player->crosshair) player->crosshair->SetActive(!usesBaton);
    PlayerHud::Show(&LevelsUIManager::GunUI, !usesBaton);
    PlayerHud::Show(&LevelsUIManager::BatonUI, usesBaton);
  }
  weapons->SelectFirstWeapon();
}

void PlayerController::SetPlayerStartingPoint(
    engine::Handle<engine::GameObject> newPlayerTransform) {
  GameController* gc = GameController::instance().Get();
  if (!newPlayerTransform || gc == nullptr || !gc->bl_MiniMapScript) return;
  engine::GameObject* body = gc->bl_MiniMapScript->m_Target.Get();
  if (body == nullptr) return;
  const engine::Transform& to = newPlayerTransform->transform();
  // A target with an FPSPlayer is the walking player object, so its parent has to move too. Under
  // this rig's root, PlaceFirstPersonBody does both and also turns the view. Under another parent,
  // the parent moves first, since that carries the body along, and the body's own pose is set
  // last.
  if (body->GetComponent<FPSPlayer>() != nullptr && body->parent() != nullptr) {
    if (body->parent() == firstPersonPlayer.Get()) {
      PlaceFirstPersonBody(to.position(), to.rotation());
      return;
    }
    body->parent()->transform().SetPositionAndRotation(to.position(), to.rotation());
  }
  body->transform().SetPositionAndRotation(to.position(), to.rotation());
}

void PlayerController::PlaceFirstPersonBody(const engine::Vector3& position,
                                            const engine::Quaternion& rotation) {
  engine::GameObject* root = firstPersonPlayer.Get();
  if (root == nullptr) return;
  // The root goes first: moved after the player object, it would carry that away from the pose
  // again.
  root->transform().SetPositionAndRotation(position, rotation);
  auto* player = root->GetComponentInChildren<FPSPlayer>(true);
  if (player == nullptr) return;
  // The player object walks and turns under the root: moving the root alone would leave it
  // away by all it walked.
  player->transform().SetPositionAndRotation(position, rotation);
  if (auto* view = player->GetComponentInChildren<FirstPersonCameraController>(true)) {
    view->FaceBodyHeading();
  }
}

void PlayerController::PlayerDead() {
  if (deathObject) {
    // Where the body in play stands (the rig's root stays where the scene put it).
    const engine::GameObject* body = activeBody();
    const engine::Transform& at = body != nullptr ? body->transform() : transform();
    deathObject->transform().SetPositionAndRotation(at.position(), at.rotation());
    GameController* gc = GameController::instance().Get();
    // The camera that frames the death: the main camera when it is a third-person camera, else
    // the scene's third-person camera (hidden while a first-person body was in play, and the
    // first-person view goes with the rig).
    engine::Camera* cam = engine::Camera::main();
    if ((cam == nullptr || cam->GetComponent<VehicleCameraController>() == nullptr) &&
        gc != nullptr && gc->ThirdPersonCamera) {
      cam = gc->ThirdPersonCamera.Get();
    }
    auto* view = deathObject->GetComponentInChildren<VehicleViewConfig>(true);
    if (cam != nullptr && view != nullptr) {
      if (auto* vcc = cam->GetComponent<VehicleCameraController>()) {
        // The target is set before the camera is shown, so it does not come up still aimed at its
        // former target. Without a camera or a view config, the death object is still shown, only
        // not framed.
        vcc->target = view->lookAtPoint;
        cam->gameObject().SetActive(true);
      }
    }
    deathObject->SetActive(true);
  }
  engine::Debug::Log("PlayerController: the player is dead");
  // This comes last: with the rig switched off, activeBody would find no active body and the death
  // would be placed at the rig's root.
  gameObject().SetActive(false);
}

engine::GameObject* PlayerController::activeBody() const {
  if (engine::GameObject* first = firstPersonPlayer.Get(); first && first->activeInHierarchy()) {
    // The search runs again only when the root's handle id or one of the watched counts has
    // changed. A failed search is kept as well, as a null handle, and then the root itself is
    // returned.
    engine::GameObject* player =
        body_
            .Get(engine(), first->handleId(),
                 [&] {
                   auto* p = first->GetComponentInChildren<FPSPlayer>();
                   return p != nullptr ? engine::Handle<engine::GameObject>(p->gameObject())
                                       : engine::Handle<engine::GameObject>();
                 })
            .Get();
    return player != nullptr ? player : first;
  }
  engine::GameObject* third = thirdPersonPlayer.Get();
  return third != nullptr && third->activeInHierarchy() ? third : nullptr;
}

}  // namespace game
