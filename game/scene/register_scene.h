#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers the component types of game/scene/ with their scene fields and operations.
void RegisterSceneComponents(engine::Registry& registry);

}  // namespace game
