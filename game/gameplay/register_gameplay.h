#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers the component types of game/gameplay/ with their scene fields and operations.
void RegisterGameplayComponents(engine::Registry& registry);

}  // namespace game
