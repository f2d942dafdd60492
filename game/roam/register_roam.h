#pragma once

namespace engine {
class Registry;
}

namespace game {

// The components of a city to roam: patrol routes, respawners and the player's spawn points.
void RegisterRoamComponents(engine::Registry& registry);

}  // namespace game
