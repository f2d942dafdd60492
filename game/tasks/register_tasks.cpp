/*
 * Makes the task components known to the engine's registry by name and gives the player's trigger
 * handler its test for a started jail. Each chain names a type, then the fields and operations
 * exposed for it; members left out of a chain are not registered here. The names are plain
 * strings, separate from the C++ identifiers, so renaming a member leaves its registered name
 * unchanged.
 */
#include "game/tasks/register_tasks.h"

#include "engine/meta/registry.h"
#include "game/player/player_trigger_handler.h"
#include "game/tasks/camera_view_task_controller.h"
#include "game/tasks/free_apes_task_controller.h"
#include "game/tasks/game_complete_task.h"
#include "game/tasks/goto_destination_task.h"
#include "game/tasks/jail_apes_controller.h"
#include "game/tasks/jail_controller.h"
#include "game/tasks/rotate_camera.h"
#include "game/tasks/shooting_task_controller.h"

namespace game {

void RegisterTasksComponents(engine::Registry& registry) {
  // The hook is a static member, so one assignment serves all handlers, and a later call simply
  // sets it again. The lambda captures nothing and can outlive this call. It answers false for a
  // lock with no JailController found through its parents, and for a jail that is disabled or
  // inactive.
  PlayerTriggerHandler::jailStarted = [](engine::GameObject& lock) {
    const JailController* jail = lock.GetComponentInParent<JailController>();
    return jail != nullptr && jail->isActiveAndEnabled();
  };
  // The horse template and the object handles have no entry here; only the flag that selects the
  // kind of task does.
  registry.Register<GotoDestinationTask>("GotoDestinationTask")
      .Field("goToHorse", &GotoDestinationTask::goToHorse)
      .Op("SpawnHorse", &GotoDestinationTask::SpawnHorse);
  registry.Register<GoToDestination>("GoToDestination");
  registry.Register<CameraViewTaskController>("CameraViewTaskController")
      .Field("speed", &CameraViewTaskController::speed)
      .Field("taskCompleteTime", &CameraViewTaskController::taskCompleteTime)
      .Op("TaskComplete", &CameraViewTaskController::TaskComplete);
  registry.Register<RotateCamera>("RotateCamera")
      .Field("speed", &RotateCamera::speed)
      .Field("time", &RotateCamera::time)
      .Op("TaskComplete", &RotateCamera::TaskComplete);
  registry.Register<GameCompleteTask>("GameCompleteTask");
  registry.Register<ShootingTaskController>("ShootingTaskController")
      .Field("useDelayForFirstTarget", &ShootingTaskController::useDelayForFirstTarget)
      .Field("targetSpawnDelay", &ShootingTaskController::targetSpawnDelay)
      .Op("SetEnemyCount", &ShootingTaskController::SetEnemyCount)
      .Op("RemoveTarget", &ShootingTaskController::RemoveTarget);
  registry.Register<FreeApesTaskController>("FreeApesTaskController")
      .Field("doorToOpen", &FreeApesTaskController::doorToOpen)
      .Op("OpenDoor", &FreeApesTaskController::OpenDoor);
  // The link to the owning task and the open state are left out, so neither can be set through
  // these fields.
  registry.Register<JailController>("JailController")
      .Field("jailLockObject", &JailController::jailLockObject)
      .Field("NumberOfApes", &JailController::NumberOfApes)
      .Field("_spawnedApes", &JailController::_spawnedApes)
      .Op("OpenLocks", &JailController::OpenLocks);
  // Only tuning values are exposed; the follow state, such as isLockOpen, is not.
  registry.Register<JailApesController>("JailApesController")
      .Field("m_RunCycleLegOffset", &JailApesController::m_RunCycleLegOffset)
      .Field("m_AnimSpeedMultiplier", &JailApesController::m_AnimSpeedMultiplier)
      .Field("m_GroundCheckDistance", &JailApesController::m_GroundCheckDistance);
}

}  // namespace game
