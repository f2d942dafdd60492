/*
 * Flies a camera point along a list of waypoints, then plays an animation and ends the task after
 * a delay. OnEnable collects the point and the waypoints, Start hands the point to the
 * third-person camera, and Update moves it on each frame until currentPath passes the last
 * waypoint. From then on taskComplete blocks a second ending, and the delayed TaskComplete
 * restores the camera mode and canvases before it advances the level.
 */
#include "game/tasks/camera_view_task_controller.h"

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/rendering/camera.h"
#include "game/cameras/vehicle_camera_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/sound/sound_manager.h"
#include "game/ui/levels_ui_manager.h"

namespace game {
namespace {

// Gives null when the game controller, its camera or the camera's controller component is missing;
// callers then skip the camera work and the task still runs to its end.
VehicleCameraController* TaskCamera() {
  GameController* gc = GameController::instance().Get();
  engine::Camera* camera = gc ? gc->ThirdPersonCamera.Get() : nullptr;
  return camera ? camera->GetComponent<VehicleCameraController>() : nullptr;
}

}  // namespace

void CameraViewTaskController::OnEnable() {
  if (LevelsUIManager* ui = LevelsUIManager::instance().Get()) ui->EnableCanvases(false);
  engine::GameObject& self = gameObject();
  cameraTarget = self.childCount() > 0 ? engine::Handle<engine::GameObject>(&self.child(0))
                                       : engine::Handle<engine::GameObject>();
  pathParent = self.childCount() > 1 ? engine::Handle<engine::GameObject>(&self.child(1))
                                     : engine::Handle<engine::GameObject>();
  // Clearing first keeps a second enable from appending the same waypoints again.
  paths.clear();
  if (pathParent) {
    for (std::size_t i = 0; i < pathParent->childCount(); ++i) {
      paths.emplace_back(&pathParent->child(i));
    }
  }
  if (!cameraTarget || paths.empty()) {
    engine::Debug::LogWarning("CameraViewTaskController: no waypoints under " + self.Path());
  }
}

void CameraViewTaskController::Start() {
  if (VehicleCameraController* camera = TaskCamera()) {
    camera->mode = VehicleCameraController::Mode::Fixed;
    camera->target = cameraTarget;
    camera->targetFixedPosition = cameraTarget;
  }
  if (SoundManager* sound = SoundManager::instance().Get()) sound->SetLevelCompleteSound();
}

void CameraViewTaskController::Update() {
  if (SoundManager* sound = SoundManager::instance().Get()) {
    const engine::AudioSource* effects = sound->SoundAudioSource.Get();
    // Start's cue muted the music; this lifts the mute as soon as the effects source is silent, or
    // at once if there is none.
    if (effects == nullptr || !effects->isPlaying()) sound->MuteMusicSounds(false);
  }
  // Without a camera point there is nothing to fly: the path counts as done.
  const std::size_t count = cameraTarget ? paths.size() : 0;
  if (static_cast<std::size_t>(currentPath) < count) {
    Move();
    const engine::GameObject* waypoint = paths[static_cast<std::size_t>(currentPath)].Get();
    const float d = waypoint ? engine::Vec3::Distance(cameraTarget->transform().position(),
                                                      waypoint->transform().position())
                             : 0.0f;
    // The cast drops the fraction, so any distance below 1 counts as arrival: 0.9 moves on to the
    // next waypoint, 1.2 does not. A waypoint that no longer exists gives 0 and is skipped.
    if (static_cast<int>(d) == 0) ++currentPath;
    return;
  }
  if (taskComplete) return;
  // Update keeps running during the delay, so without this flag each frame would restart the
  // animation and schedule another TaskComplete.
  taskComplete = true;
  if (auto* animation = gameObject().GetComponentInChildren<engine::Animation>()) {
    animation->Play();
  }
  Invoke("TaskComplete", taskCompleteTime);
}

void CameraViewTaskController::Move() {
  const engine::GameObject* waypoint = paths[static_cast<std::size_t>(currentPath)].Get();
  if (waypoint == nullptr || !cameraTarget) return;
  engine::Transform& point = cameraTarget->transform();
  // One value serves as both distance and turn fraction: at speed 1 and a 0.02 s frame the point
  // moves up to 0.02 units and turns 2% of the way.
  const float step = speed * engine().time().deltaTime;
  const engine::Vector3 goal = waypoint->transform().position();
  point.SetPosition(engine::Vec3::MoveTowards(point.position(), goal, step));
  const engine::Vector3 look = goal - point.position();
  // Once the point sits exactly on the goal there is no direction left to face, so the rotation
  // stays as it is.
  if (look.x != 0.0f || look.y != 0.0f || look.z != 0.0f) {
    point.SetRotation(
        engine::Quat::Slerp(point.rotation(), engine::Quat::LookRotation(look), step));
  }
}

void CameraViewTaskController::TaskComplete() {
  if (VehicleCameraController* camera = TaskCamera()) {
    camera->mode = VehicleCameraController::Mode::SmoothFollow;
  }
  if (LevelsUIManager* ui = LevelsUIManager::instance().Get()) ui->EnableCanvases(true);
  AdvanceLevel();
}

}  // namespace game
