// The operations of LevelsUIManager that act on the player rig, its horse and its input.
#include "engine/core/game_object.h"
#include "game/common/roam_trace.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/fps/input_control.h"
#include "game/kits/horse/rider.h"
#include "game/player/player_controller.h"
#include "game/ui/levels_ui_manager.h"

namespace game {

// The `death` record of the player's body in play (the rig's root when none is).
void LevelsUIManager::RecordBeaten() {
  const PlayerController* rig = CurrentRig();
  const engine::GameObject* body = rig != nullptr ? rig->activeBody() : nullptr;
  if (body == nullptr && rig != nullptr) body = &rig->gameObject();
  RecordDeath(body != nullptr ? body->Path() : "unknown");
}

namespace {

// The input record of the first-person body, or null.
InputControl* FirstPersonInput() {
  PlayerController* rig = CurrentRig();
  if (rig == nullptr || !rig->firstPersonPlayer) return nullptr;
  return rig->firstPersonPlayer->GetComponentInChildren<InputControl>(true);
}

}  // namespace

void LevelsUIManager::MountHorse() {
  PlayerController* rig = CurrentRig();
  engine::GameObject* body = rig ? rig->thirdPersonPlayer.Get() : nullptr;
  Rider* rider = body ? body->GetComponent<Rider>() : nullptr;
  if (rider == nullptr) return;
  if (rider->isMounted()) {
    rider->Dismount();
  } else {
    rider->MountHorse();
  }
}

void LevelsUIManager::SetFireMode(bool isPressed) {
  if (InputControl* input = FirstPersonInput()) input->SetFireMode(isPressed);
}

void LevelsUIManager::SetZoom() {
  isZoomPressed = !isZoomPressed;
  if (InputControl* input = FirstPersonInput()) input->zoomHold = isZoomPressed;
}

}  // namespace game
