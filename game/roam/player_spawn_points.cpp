/*
 * Puts a beaten player back into play without reloading the scene. RestartAtNearest works in a
 * fixed order: screens, time and music first, then the place of the defeat, the rig and its
 * health, and last the move to the point that Nearest picks. The place has to be noted before the
 * body is moved, since the choice of point depends on it.
 */
#include "game/roam/player_spawn_points.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/rendering/camera.h"
#include "game/cameras/vehicle_camera_controller.h"
#include "game/common/roam_trace.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/fps/fps_player.h"
#include "game/player/player_controller.h"
#include "game/sound/sound_manager.h"
#include "game/ui/levels_ui_manager.h"

namespace game {

// Empty handles are passed over, and the strict comparison keeps the earlier of two equally near
// points. The result is null when no point is left.
engine::GameObject* PlayerSpawnPoints::Nearest(engine::Vector3 from) const {
  engine::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& handle : points) {
    engine::GameObject* p = handle.Get();
    if (p == nullptr) continue;
    const engine::Vector3 at = p->transform().position();
    const float d = std::hypot(at.x - from.x, at.z - from.z);
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

void PlayerSpawnPoints::RestartAtNearest() {
  GameController* gc = GameController::instance().Get();
  PlayerController* rig = gc != nullptr ? gc->m_playerController.Get() : nullptr;
  // Checked before anything is changed, so without a rig the screens and the time scale stay as
  // they are.
  if (rig == nullptr) {
    engine::Debug::LogWarning("PlayerSpawnPoints: no player rig to restart");
    return;
  }
  if (LevelsUIManager* ui = LevelsUIManager::instance().Get()) {
    ui->Resume();
    ui->LockScreens(ScreenName::none);
  }
  engine().SetTimeScale(1.0f);
  // The game-over screen's cue muted the music: it plays on with the player.
  if (SoundManager* sound = SoundManager::instance().Get()) sound->MuteMusicSounds(false);
  // Where the player was beaten: the death object when the rig was taken out, else the body.
  engine::Vector3 beaten = rig->transform().position();
  engine::GameObject* death = rig->deathObject.Get();
  // An inactive rig means it was taken out of play. If there is no death object either, the rig's
  // own position set above stands in for the place.
  if (!rig->gameObject().activeSelf()) {
    if (death != nullptr) beaten = death->transform().position();
    rig->gameObject().SetActive(true);
  } else if (const engine::GameObject* body = rig->activeBody()) {
    beaten = body->transform().position();
  }
  if (death != nullptr && death->activeSelf()) death->SetActive(false);
  // Runs over every FPSPlayer found under the rig, not just the one on the active body, so a later
  // switch of body does not bring back old damage.
  for (FPSPlayer* player : rig->GetComponentsInChildren<FPSPlayer>(true)) {
    player->hitPoints = player->maxHitPoints;
    player->dead = false;
    player->healthOfferShown = false;
  }
  engine::GameObject* body = rig->activeBody();
  // With no active body, the third-person one is moved instead.
  if (body == nullptr) body = rig->thirdPersonPlayer.Get();
  // The third-person camera follows the gorilla again (the death view framed the body).
  engine::GameObject* gorilla = rig->thirdPersonPlayer.Get();
  if (gorilla != nullptr && gorilla->activeInHierarchy()) {
    engine::Camera* camera = gc->ThirdPersonCamera.Get();
    if (auto* vcc = camera != nullptr ? camera->GetComponent<VehicleCameraController>() : nullptr) {
      vcc->target = engine::Handle<engine::GameObject>(gorilla);
    }
  }
  engine::GameObject* point = Nearest(beaten);
  // By now health, screens and time are already restored, so a missing point costs the player the
  // move but not the restart.
  if (point == nullptr || body == nullptr) {
    engine::Debug::LogWarning("PlayerSpawnPoints: no spawn point or body on " +
                              gameObject().Path());
    return;
  }
  // The first-person body moves with its rig's root; the gorilla by itself.
  engine::GameObject* moved = body;
  engine::GameObject* firstPerson = rig->firstPersonPlayer.Get();
  // When the body lies under firstPersonPlayer, that root is moved in its place; moving the body
  // alone would pull it away from the rest of its rig.
  if (firstPerson != nullptr && body != gorilla && body->IsDescendantOf(*firstPerson)) {
    moved = firstPerson;
  }
  moved->transform().SetPositionAndRotation(point->transform().position(),
                                            point->transform().rotation());
  engine::Debug::Log("Player restarted at " + point->Path());
  RecordRespawn(body->Path(), "spawn point", point->transform().position());
}

}  // namespace game
