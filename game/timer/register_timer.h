#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers the component types of game/timer/ with their scene fields and operations.
void RegisterTimerComponents(engine::Registry& registry);

}  // namespace game
