#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers the component types of game/sound/ with their scene fields and operations.
void RegisterSoundComponents(engine::Registry& registry);

}  // namespace game
