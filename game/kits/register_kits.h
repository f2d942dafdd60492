#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers the gameplay kits' component types (game/kits/*) with their scene fields and
// operations.
void RegisterKitsComponents(engine::Registry& registry);

}  // namespace game
