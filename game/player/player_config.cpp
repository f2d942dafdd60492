/*
 * Applies a task's player set-up in a coroutine, which can wait for the game controller and the
 * first-person body. Initialize copies the flags to the rig and switches bodies, handing over the
 * pose of the other body if that was active, while UseBody points the minimap and the sound at the
 * new one. The starting point is applied after that, because SetPlayerStartingPoint moves whatever
 * the minimap targets. A missing rig or wanted body ends the routine early, and the object is then
 * not destroyed.
 */
#include "game/player/player_config.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/rendering/camera.h"
#include "game/cameras/vehicle_camera_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/fps/fps_player.h"
#include "game/kits/minimap/bl_mini_map.h"
#include "game/player/player_controller.h"
#include "game/sound/sound_manager.h"

namespace game {
namespace {

void CopyPose(const engine::GameObject& from, engine::GameObject& to) {
  to.transform().SetPositionAndRotation(from.transform().position(), from.transform().rotation());
}

}  // namespace

void PlayerConfig::OnEnable() {
  if (gameObject().activeInHierarchy()) StartCoroutine(Initialize());
}

// `body` is the object switched on, `tracked` the one the minimap and sound follow. They differ in
// first person, where the player object moves below the root. Without an audio source on
// `tracked`, the sound manager keeps its earlier one.
void PlayerConfig::UseBody(engine::GameObject& body, engine::GameObject& tracked) {
  body.SetActive(true);
  if (gameControllerInstance->bl_MiniMapScript) {
    gameControllerInstance->bl_MiniMapScript->SetTarget(
        engine::Handle<engine::GameObject>(tracked));
  }
  if (SoundManager* sound = SoundManager::instance().Get()) {
    if (auto* source = tracked.GetComponent<engine::AudioSource>()) {
      sound->SoundAudioSource = engine::Handle<engine::AudioSource>(source);
    }
  }
}

engine::Routine PlayerConfig::Initialize() {
  // When the handle starts empty, at least one frame passes even if the controller already exists,
  // because the wait follows the assignment. A later enable with the handle still set goes
  // straight on.
  while (!gameControllerInstance) {
    gameControllerInstance = GameController::instance();
    co_await engine::NextFrame();
  }
  _playerController = gameControllerInstance->m_playerController;
  PlayerController* rig = _playerController.Get();
  if (rig == nullptr) {
    engine::Debug::LogWarning("PlayerConfig: no player rig on " + gameObject().Path());
    co_return;
  }
  rig->usesGun = usesGun;
  rig->isOnHorse = isOnHorse;
  playerTransform = gameObject().childCount() > 0
                        ? engine::Handle<engine::GameObject>(&gameObject().child(0))
                        : engine::Handle<engine::GameObject>();
  engine::Camera* tpCamera = gameControllerInstance->ThirdPersonCamera.Get();
  // Hidden for either mode; the third-person branch shows it again once its target is set.
  if (tpCamera != nullptr) tpCamera->gameObject().SetActive(false);

  engine::GameObject* fp = rig->firstPersonPlayer.Get();
  engine::GameObject* tp = rig->thirdPersonPlayer.Get();
  if (isFirstPerson) {
    if (fp == nullptr) {
      engine::Debug::LogWarning("PlayerConfig: the rig has no first-person body");
      co_return;
    }
    // Only an active third-person body hands over its pose. This happens before UseBody, so the
    // first-person body is already in place when it is switched on.
    if (tp != nullptr && tp->activeSelf()) {
      rig->PlaceFirstPersonBody(tp->transform().position(), tp->transform().rotation());
    }
    auto* player = fp->GetComponentInChildren<FPSPlayer>(true);
    UseBody(*fp, player ? player->gameObject() : *fp);
    if (tp != nullptr) tp->SetActive(false);
    // The body and rig are held by handle across the waits: either may be gone by then.
    const engine::Handle<engine::GameObject> fpBody(fp);
    // ChangeWeapon waits until the body has an FPSPlayer; if it is there already, no frame is
    // lost.
    while (true) {
      engine::GameObject* body = fpBody.Get();
      if (body == nullptr) co_return;
      if (body->GetComponentInChildren<FPSPlayer>(true) != nullptr) break;
      co_await engine::NextFrame();
    }
    rig = _playerController.Get();
    if (rig == nullptr) co_return;
    rig->ChangeWeapon(usesBaton, usesGun);
  } else {
    if (tp == nullptr) {
      engine::Debug::LogWarning("PlayerConfig: the rig has no third-person body");
      co_return;
    }
    if (fp != nullptr && fp->activeSelf()) {
      auto* player = fp->GetComponentInChildren<FPSPlayer>();
      // The pose comes from the player object where there is one, since it walks away from the
      // root.
      CopyPose(player ? player->gameObject() : *fp, *tp);
    }
    if (tpCamera != nullptr) {
      if (auto* vcc = tpCamera->GetComponent<VehicleCameraController>()) {
        vcc->target = engine::Handle<engine::GameObject>(tp);
      }
      tpCamera->gameObject().SetActive(true);
    }
    UseBody(*tp, *tp);
    if (fp != nullptr) fp->SetActive(false);
  }
  if (hasPlayerStartingPoint) {
    if (playerTransform) {
      rig->SetPlayerStartingPoint(playerTransform);
    } else {
      engine::Debug::LogWarning("PlayerConfig: no starting point (first child) under " +
                                gameObject().Path());
    }
  }
  if (shouldDestroyAfterConfiguration) engine().Destroy(gameObject());
}

}  // namespace game
