/*
 * Connects the player code to the rest of the game in two steps. It first fills in two hooks on
 * Rider, through which the horse kit reaches the rig without naming PlayerController, and then
 * registers the player components with their fields and named operations.
 */
#include "game/player/register_player.h"

#include "engine/meta/registry.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/horse/rider.h"
#include "game/player/open_entrance.h"
#include "game/player/pick_up_controller.h"
#include "game/player/player_config.h"
#include "game/player/player_controller.h"
#include "game/player/player_trigger_handler.h"

namespace game {

void RegisterPlayerComponents(engine::Registry& registry) {
  // The rig is looked up on every call and not captured, so the hook follows whichever rig is
  // current and gives null when there is none.
  Rider::rigRoot = []() -> engine::GameObject* {
    PlayerController* rig = CurrentRig();
    return rig != nullptr ? &rig->gameObject() : nullptr;
  };
  // Returns true just when the flag changes: seating a rig whose isOnHorse is already true gives
  // false, as does having no rig.
  Rider::seatRig = [](bool onHorse) {
    PlayerController* rig = CurrentRig();
    if (rig == nullptr || rig->isOnHorse == onHorse) return false;
    rig->isOnHorse = onHorse;
    return true;
  };
  registry.Register<PlayerController>("PlayerController")
      .Field("deathObject", &PlayerController::deathObject)
      .Field("isOnHorse", &PlayerController::isOnHorse)
      .Field("usesGun", &PlayerController::usesGun)
      .Field("jailLock", &PlayerController::jailLock)
      .Field("firstPersonPlayer", &PlayerController::firstPersonPlayer)
      .Field("thirdPersonPlayer", &PlayerController::thirdPersonPlayer)
      .Op("ChangeWeapon", &PlayerController::ChangeWeapon)
      .Op("SetPlayerStartingPoint", &PlayerController::SetPlayerStartingPoint)
      .Op("PlayerDead", &PlayerController::PlayerDead);
  registry.Register<PlayerConfig>("PlayerConfig")
      .Field("isOnHorse", &PlayerConfig::isOnHorse)
      .Field("hasPlayerStartingPoint", &PlayerConfig::hasPlayerStartingPoint)
      .Field("usesBaton", &PlayerConfig::usesBaton)
      .Field("usesGun", &PlayerConfig::usesGun)
      .Field("isFirstPerson", &PlayerConfig::isFirstPerson)
      .Field("shouldDestroyAfterConfiguration", &PlayerConfig::shouldDestroyAfterConfiguration);
  // Invoke in OnTriggerEnter asks for "TaskComplete", so both strings must stay equal.
  registry.Register<PlayerTriggerHandler>("PlayerTriggerHandler")
      .Op("TaskComplete", &PlayerTriggerHandler::TaskComplete);
  registry.Register<PickUpController>("PickUpController")
      .Op("AddPickup", &PickUpController::AddPickup)
      .Op("AddBaton", &PickUpController::AddBaton)
      .Op("AddKey", &PickUpController::AddKey)
      .Op("AddGun", &PickUpController::AddGun);
  // Registered by name alone, with no fields or operations.
  registry.Register<OpenEntrance>("OpenEntrance");
}

}  // namespace game
