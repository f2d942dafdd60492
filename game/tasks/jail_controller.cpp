/*
 * Arms a jail in Start and opens it once in OpenLocks. Both loops take their range from apesInUse,
 * so the apes that were shown are the ones later freed. Freeing sets isLockOpen on each follower,
 * which its own coroutine picks up on its next pass; the task is told last.
 */
#include "game/tasks/jail_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/kits/minimap/bl_mini_map.h"
#include "game/tasks/free_apes_task_controller.h"
#include "game/tasks/jail_apes_controller.h"

namespace game {

std::size_t JailController::apesInUse() const {
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // unsigned number. With 3 entries, NumberOfApes 5 gives 3 and -1 gives 0.
  return std::min(_spawnedApes.size(), static_cast<std::size_t>(std::max(NumberOfApes, 0)));
}

void JailController::Start() {
  if (jailLockObject) jailLockObject->SetActive(true);
  if (_spawnedApes.empty())
    engine::Debug::LogWarning("JailController: no apes in " + gameObject().Path());
  for (std::size_t i = 0; i < apesInUse(); ++i) SpawnGorillas(static_cast<int32_t>(i));
  if (auto* item = GetComponent<bl_MiniMapItem>()) item->SetEnabled(true);
}

void JailController::SpawnGorillas(int32_t currentApeIndex) {
  const auto i = static_cast<std::size_t>(currentApeIndex);
  if (i < _spawnedApes.size() && _spawnedApes[i]) _spawnedApes[i]->SetActive(true);
}

void JailController::OpenLocks() {
  if (open_) return;
  // Set before any other work, so a repeated call returns at once and the task gets a single
  // report.
  open_ = true;
  if (auto* item = GetComponent<bl_MiniMapItem>()) item->DestroyItem();
  for (std::size_t i = 0; i < apesInUse(); ++i) {
    engine::GameObject* ape = _spawnedApes[i].Get();
    if (auto* follower = ape ? ape->GetComponent<JailApesController>() : nullptr) {
      follower->isLockOpen = true;
      engine::Debug::Log("Ape freed: " + ape->Path());
    }
  }
  if (jailLockObject) jailLockObject->SetActive(false);
  if (FreeApesTaskController* task = m_freeApesTaskController.Get()) {
    task->OpenDoor(engine::Handle<engine::GameObject>(&gameObject()));
  } else {
    engine::Debug::LogWarning("JailController: " + gameObject().Path() + " belongs to no task");
  }
}

}  // namespace game
