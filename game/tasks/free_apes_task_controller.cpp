/*
 * Counts down a list of jails: OnEnable gives each jail a way back to this task and switches it
 * on, and OpenDoor removes a jail when it is reported open. The removal that empties the list
 * advances the level.
 */
#include "game/tasks/free_apes_task_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/gameplay/game_controller.h"
#include "game/tasks/jail_controller.h"
#include "game/ui/levels_ui_manager.h"

namespace game {

void FreeApesTaskController::OnEnable() {
  if (LevelsUIManager* ui = LevelsUIManager::instance().Get()) ui->EnableKeyButton(false);
  if (doorToOpen.empty()) {
    engine::Debug::LogWarning("FreeApesTaskController: no jails on " + gameObject().Path());
  }
  for (const auto& door : doorToOpen) {
    JailController* jail = door ? door->GetComponent<JailController>() : nullptr;
    if (jail == nullptr) {
      engine::Debug::LogWarning("FreeApesTaskController: a jail of " + gameObject().Path() +
                                " has no JailController");
      continue;
    }
    // The back reference is set before enabling, so an enabled jail already knows where to report.
    jail->m_freeApesTaskController = engine::Handle<FreeApesTaskController>(this);
    jail->SetEnabled(true);
  }
}

void FreeApesTaskController::OpenDoor(engine::Handle<engine::GameObject> m_door) {
  const auto it = std::find_if(doorToOpen.begin(), doorToOpen.end(),
                               [&](const auto& d) { return d.Get() == m_door.Get(); });
  // A jail that has already left the list is ignored, so reporting it twice cannot advance the
  // level twice.
  if (it == doorToOpen.end()) return;
  doorToOpen.erase(it);
  engine::Debug::Log("Jail opened: " + (m_door ? m_door->Path() : std::string("?")));
  if (doorToOpen.empty()) AdvanceLevel();
}

}  // namespace game
