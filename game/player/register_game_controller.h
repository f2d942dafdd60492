#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers GameController (game/gameplay/) with its scene fields; here because its fields name
// the player rig and the minimap.
void RegisterGameControllerComponents(engine::Registry& registry);

}  // namespace game
