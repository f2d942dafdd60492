/*
 * Runs a shooting round from a list of living targets. OnEnable rebuilds the list from the
 * container's children and starts one SpawnEnemy coroutine per target, each of which waits its
 * turn and then reveals a hidden child. RemoveTarget shrinks the list as deaths are reported, and
 * an empty list ends the round. The counter compares the list's current size with totalTargets,
 * which OnEnable fixes.
 */
#include "game/tasks/shooting_task_controller.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/gameplay/game_controller.h"
#include "game/player/player_controller.h"
#include "game/ui/levels_ui_manager.h"

namespace game {

void ShootingTaskController::OnEnable() {
  GameController* gc = GameController::instance().Get();
  _playerController = gc ? gc->m_playerController : engine::Handle<PlayerController>();
  LevelsUIManager* ui = LevelsUIManager::instance().Get();
  if (ui != nullptr && ui->enemyCountObject) ui->enemyCountObject->SetActive(true);

  engine::GameObject& self = gameObject();
  // The container is found by position, so the order of this object's children matters and at
  // least two are needed.
  targetsContainer = self.childCount() > 1 ? engine::Handle<engine::GameObject>(&self.child(1))
                                           : engine::Handle<engine::GameObject>();
  // OnEnable can run more than once; entries left from an earlier round would be counted as living
  // targets.
  Targets.clear();
  if (!targetsContainer) {
    engine::Debug::LogWarning("ShootingTaskController: no targets container (second child) under " +
                              self.Path());
  } else {
    for (std::size_t i = 0; i < targetsContainer->childCount(); ++i) {
      engine::GameObject* target = &targetsContainer->child(i);
      const bool known = std::any_of(Targets.begin(), Targets.end(),
                                     [&](const auto& t) { return t.Get() == target; });
      if (known) continue;
      Targets.emplace_back(target);
      StartCoroutine(SpawnEnemy(static_cast<int32_t>(i)));
    }
  }
  // The rig's components set themselves up afresh for this task.
  if (PlayerController* rig = _playerController.Get()) {
    rig->gameObject().SetActive(false);
    rig->gameObject().SetActive(true);
  }
  // Taken after the loop has filled the list. Later deaths shrink Targets but not this number.
  totalTargets = static_cast<int32_t>(Targets.size());
  SetEnemyCount();
}

engine::Routine ShootingTaskController::SpawnEnemy(int32_t index) {
  // With a delay of 2 s, indexes 0, 1 and 2 wait 0, 2 and 4 s, or 2, 4 and 6 s when the first
  // target is delayed too.
  const int32_t k = useDelayForFirstTarget ? index + 1 : index;
  co_await engine::WaitForSeconds(static_cast<double>(targetSpawnDelay) * k);
  // Looked up only after the wait, since the container may have gone in the meantime.
  engine::GameObject* container = targetsContainer.Get();
  if (container == nullptr) co_return;
  for (std::size_t i = 0; i < container->childCount(); ++i) {
    engine::GameObject& target = container->child(i);
    // The index sets only the waiting time. The target shown is the first child not active at that
    // moment, whichever index it has.
    if (target.activeInHierarchy()) continue;
    target.SetActive(true);
    engine::Debug::Log("Target appeared: " + target.Path());
    break;
  }
}

void ShootingTaskController::SetEnemyCount() {
  if (LevelsUIManager* ui = LevelsUIManager::instance().Get()) {
    ui->SetEnemyCount(static_cast<int>(Targets.size()), totalTargets);
  }
}

void ShootingTaskController::RemoveTarget(engine::Handle<engine::GameObject> destroyedTarget) {
  engine::GameObject* target = destroyedTarget.Get();
  // A null argument could match an entry whose object is already gone, as both yield null, so the
  // check below tests the target as well as the iterator.
  const auto it = std::find_if(Targets.begin(), Targets.end(),
                               [&](const auto& t) { return t.Get() == target; });
  if (target == nullptr || it == Targets.end()) return;  // not one of ours, or reported twice
  // Removed from the list before it is destroyed, so a second report of the same target finds no
  // entry.
  Targets.erase(it);
  engine().Destroy(*target);
  if (Targets.empty()) AdvanceLevel();
  SetEnemyCount();
}

}  // namespace game
