#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers the component types of game/ui/ with their scene fields and operations.
void RegisterUiComponents(engine::Registry& registry);

}  // namespace game
