#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers the component types of game/props/ with their scene fields and operations.
void RegisterPropsComponents(engine::Registry& registry);

}  // namespace game
