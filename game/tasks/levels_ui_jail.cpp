// The operation of LevelsUIManager that opens a jail's lock.
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/gameplay/game_controller.h"
#include "game/player/player_controller.h"
#include "game/tasks/jail_controller.h"
#include "game/ui/levels_ui_manager.h"

namespace game {

void LevelsUIManager::OpenJailLock() {
  PlayerController* rig = CurrentRig();
  if (engine::GameObject* lock = rig ? rig->jailLock.Get() : nullptr) {
    engine::Debug::Log("Opening the jail lock " + lock->Path());
    lock->SetActive(false);
    if (JailController* jail = lock->GetComponentInParent<JailController>()) {
      if (auto* animator = jail->GetComponent<engine::Animator>()) animator->SetEnabled(true);
      jail->OpenLocks();  // the jail task opens its own locks
    }
    rig->jailLock.Reset();
  }
  EnableKeyButton(false);
}

}  // namespace game
