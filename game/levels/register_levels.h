#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers the component types of game/levels/ with their scene fields and operations.
void RegisterLevelsComponents(engine::Registry& registry);

}  // namespace game
