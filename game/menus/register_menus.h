#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers the component types of game/menus/ with their scene fields and operations.
void RegisterMenusComponents(engine::Registry& registry);

}  // namespace game
