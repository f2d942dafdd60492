#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers the component types of game/cameras/ with their scene fields and operations.
void RegisterCamerasComponents(engine::Registry& registry);

}  // namespace game
