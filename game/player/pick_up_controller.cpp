/*
 * Handles the collecting of an item: AddPickup picks the handler for the kind, and each handler
 * records the pick-up and turns on its HUD indicator. The key and the gun also call AdvanceLevel,
 * so taking one ends the current task, while the baton leaves the task running.
 */
#include "game/player/pick_up_controller.h"

#include "engine/core/log.h"
#include "game/common/roam_trace.h"
#include "game/gameplay/game_controller.h"
#include "game/levels/levels_controller.h"
#include "game/player/player_hud.h"

namespace game {
void PickUpController::OnEnable() {
  // The item is child 1, so two children are needed; with fewer, the handle is cleared.
  pickUpObject = gameObject().childCount() > 1
                     ? engine::Handle<engine::GameObject>(&gameObject().child(1))
                     : engine::Handle<engine::GameObject>();
}

void PickUpController::AddPickup(PickUpType _pickUpType) {
  switch (_pickUpType) {
    case PickUpType::Baton:
      AddBaton();
      break;
    case PickUpType::Key:
      AddKey();
      break;
    case PickUpType::Gun:
      AddGun();
      break;
    case PickUpType::none:
      break;
  }
}

void PickUpController::AddBaton() {
  RecordPickUp("baton", gameObject().Path());
  PlayerHud::Show(&LevelsUIManager::BatonUI, true);
}

void PickUpController::AddKey() {
  engine::Debug::Log("Picked up the key");
  RecordPickUp("key", gameObject().Path());
  PlayerHud::Show(&LevelsUIManager::KeyUI, true);
  PlayerHud::EnableKeyButton(false);
  AdvanceLevel();
}

void PickUpController::AddGun() {
  engine::Debug::Log("Picked up the gun");
  RecordPickUp("gun", gameObject().Path());
  PlayerHud::Show(&LevelsUIManager::GunUI, true);
  AdvanceLevel();
}

}  // namespace game
