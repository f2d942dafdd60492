/*
 * Ties GameController's scene fields to the names the registry knows them by; the function does
 * nothing beyond this one chained registration.
 */
#include "game/player/register_game_controller.h"

#include "engine/meta/registry.h"
#include "engine/rendering/camera.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/minimap/bl_mini_map.h"
#include "game/player/player_controller.h"

namespace game {

void RegisterGameControllerComponents(engine::Registry& registry) {
  // Name and member pointer are written separately: renaming a member in C++ leaves the registered
  // name as it was, and the string must be changed by hand.
  registry.Register<GameController>("GameController")
      .Field("bl_MiniMapScript", &GameController::bl_MiniMapScript)
      .Field("m_playerController", &GameController::m_playerController)
      .Field("enemies", &GameController::enemies)
      .Field("ThirdPersonCamera", &GameController::ThirdPersonCamera)
      .Field("spawnedHorse", &GameController::spawnedHorse)
      .Field("HorsePrefab", &GameController::HorsePrefab)
      .Field("shootingBoardsParent", &GameController::shootingBoardsParent)
      .Field("BatonDamage", &GameController::BatonDamage);
}

}  // namespace game
