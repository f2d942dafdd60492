#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers the component types of game/level_selection/ with their scene fields and operations.
void RegisterLevelSelectionComponents(engine::Registry& registry);

}  // namespace game
