#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers the component types of game/player/ with their scene fields and operations.
void RegisterPlayerComponents(engine::Registry& registry);

}  // namespace game
