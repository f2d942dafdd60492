#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers the component types of game/input/ with their scene fields and operations.
void RegisterInputComponents(engine::Registry& registry);

}  // namespace game
