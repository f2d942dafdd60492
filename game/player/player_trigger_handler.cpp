/*
 * Turns trigger contacts into game effects through a chain of tag tests, in which the first match
 * wins. What must outlast a contact is kept outside this component: the lock within reach goes on
 * the rig that CurrentRig() finds, and the HUD is reached by way of PlayerHud. "JailLock" is the
 * one tag handled on both entering and leaving, while "Parking" finishes later through a delayed
 * TaskComplete.
 */
#include "game/player/player_trigger_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/common/roam_trace.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/fps/fps_player.h"
#include "game/kits/horse/rider.h"
#include "game/kits/minimap/bl_mini_map.h"
#include "game/player/pick_up_controller.h"
#include "game/player/player_config.h"
#include "game/player/player_controller.h"
#include "game/player/player_hud.h"
#include "game/ui/levels_ui_manager.h"

namespace game {
void PlayerTriggerHandler::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& trigger = other.gameObject();
  if (trigger.CompareTag("Key")) {
    if (auto* pickUp = trigger.GetComponentInParent<PickUpController>()) {
      pickUp->AddPickup(PickUpType::Key);
    }
  } else if (trigger.CompareTag("gun")) {
    // Taken once: the body it switches to stands in the same trigger.
    auto* config = trigger.GetComponentInParent<PlayerConfig>();
    // Tested before SetEnabled below, since that call changes the very state read here: a further
    // contact finds the config enabled and records nothing.
    if (config == nullptr || !config->enabled()) {
      RecordPickUp("gun", config != nullptr ? config->gameObject().Path() : trigger.Path());
    }
    if (config != nullptr) config->SetEnabled(true);
    PlayerHud::Show(&LevelsUIManager::GunUI, true);
  } else if (trigger.CompareTag("JailLock")) {
    PlayerController* rig = CurrentRig();
    // The lock handle and the button are set together, and leaving the trigger clears them
    // together.
    if (jailStarted != nullptr && jailStarted(trigger) && rig != nullptr) {
      rig->jailLock = engine::Handle<engine::GameObject>(&trigger);
      PlayerHud::EnableKeyButton(true);
    }
  } else if (trigger.CompareTag("Baton")) {
    GameController* gc = GameController::instance().Get();
    if (auto* player = GetComponent<FPSPlayer>(); player && gc) {
      player->ApplyDamage(gc->BatonDamage, trigger.Path());
    }
  } else if (trigger.CompareTag("Parking")) {
    engine::Debug::Log("Reached the destination: " + trigger.Path());
    trigger.SetActive(false);
    if (auto* item = trigger.GetComponentInParent<bl_MiniMapItem>()) item->DestroyItem();
    if (LevelsUIManager* ui = LevelsUIManager::instance().Get()) ui->EnableCanvases(false);
    // TaskComplete is reached by name, so this string has to match the Op registered for it.
    Invoke("TaskComplete", 1.5f);
  }
}

void PlayerTriggerHandler::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag("JailLock")) return;
  // As on the way in: the lock of a jail whose task has not started is no lock yet.
  if (jailStarted == nullptr || !jailStarted(other.gameObject())) return;
  if (PlayerController* rig = CurrentRig()) rig->jailLock.Reset();
  PlayerHud::EnableKeyButton(false);
}

void PlayerTriggerHandler::TaskComplete() {
  PlayerController* rig = CurrentRig();
  // Any missing link (rig, body, Rider) turns into null here and ends in the single warning below.
  engine::GameObject* tp = rig ? rig->thirdPersonPlayer.Get() : nullptr;
  Rider* rider = tp ? tp->GetComponent<Rider>() : nullptr;
  if (rider == nullptr) {
    engine::Debug::LogWarning("PlayerTriggerHandler: no rider on the third-person body");
    return;
  }
  rider->RequestDismount();
}

}  // namespace game
