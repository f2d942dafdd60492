/*
 * Binds the GameController type to its string name in the given component registry.
 */
#include "game/gameplay/register_gameplay.h"

#include "engine/meta/registry.h"
#include "game/gameplay/game_controller.h"

namespace game {

void RegisterGameplayComponents(engine::Registry& registry) {
  registry.Register<GameController>("GameController");
}

}  // namespace game
