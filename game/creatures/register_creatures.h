#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers the component types of game/creatures/ with their scene fields.
void RegisterCreaturesComponents(engine::Registry& registry);

}  // namespace game
