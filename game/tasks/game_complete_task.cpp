/*
 * Swaps the active player body for the ape, then points the camera at the scene and plays the
 * closing cue, all within one OnEnable. The order matters: the body is picked while its active
 * flag still tells which one is in use, the ape is placed before it is shown, and the sound source
 * is chosen before the cue starts.
 */
#include "game/tasks/game_complete_task.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/rendering/camera.h"
#include "game/cameras/vehicle_camera_controller.h"
#include "game/cameras/vehicle_view_config.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/fps/fps_player.h"
#include "game/player/player_controller.h"
#include "game/sound/sound_manager.h"
#include "game/ui/levels_ui_manager.h"

namespace game {

void GameCompleteTask::OnEnable() {
  GameController* gc = GameController::instance().Get();
  if (gc == nullptr || gameObject().childCount() == 0) {
    engine::Debug::LogWarning("GameCompleteTask: no GameController or no ape under " +
                              gameObject().Path());
    return;
  }
  _playerController = gc->m_playerController;
  engine::GameObject& ape = gameObject().child(0);
  Ape = engine::Handle<engine::GameObject>(&ape);
  // The ape is its own fallback: if neither body is active, it keeps its position and rotation,
  // and only its height changes.
  _targetTransform = Ape;
  if (LevelsUIManager* ui = LevelsUIManager::instance().Get()) ui->EnableCanvases(false);

  if (PlayerController* rig = _playerController.Get()) {
    engine::GameObject* fp = rig->firstPersonPlayer.Get();
    engine::GameObject* tp = rig->thirdPersonPlayer.Get();
    if (fp != nullptr && fp->activeSelf()) {
      fp->SetActive(false);
      // The search includes inactive objects because `fp` has just been switched off. The
      // FPSPlayer object is preferred to `fp` itself as the place to stand.
      auto* player = fp->GetComponentInChildren<FPSPlayer>(true);
      _targetTransform = engine::Handle<engine::GameObject>(player ? &player->gameObject() : fp);
    } else if (tp != nullptr && tp->activeSelf()) {
      tp->SetActive(false);
      _targetTransform = engine::Handle<engine::GameObject>(tp);
    }
  }

  const engine::Transform& target = _targetTransform->transform();
  ape.transform().SetPosition(target.position());
  // The height is set relative to the parent after the world position is copied, so the body's own
  // height has no effect on the result.
  engine::Vector3 local = ape.transform().localPosition();
  local.y = kApeLocalHeight;
  ape.transform().SetLocalPosition(local);
  ape.transform().SetRotation(target.rotation());
  ape.SetActive(true);

  engine::Camera* camera = gc->ThirdPersonCamera.Get();
  if (camera == nullptr) return;
  camera->gameObject().SetActive(true);
  if (auto* vcc = camera->GetComponent<VehicleCameraController>()) {
    vcc->shouldRaycast = false;
    if (auto* view = gameObject().GetComponentInChildren<VehicleViewConfig>(true)) {
      vcc->target = engine::Handle<engine::GameObject>(&view->gameObject());
    }
  }
  if (SoundManager* sound = SoundManager::instance().Get()) {
    if (auto* source = camera->GetComponent<engine::AudioSource>()) {
      // Cue plays on SoundAudioSource, so redirecting it first makes the level-complete sound come
      // from this camera's source.
      sound->SoundAudioSource = engine::Handle<engine::AudioSource>(source);
    }
    sound->SetLevelCompleteSound();
  }
}

}  // namespace game
