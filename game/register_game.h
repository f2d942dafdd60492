#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers every component type of the game with its scene fields and its operations callable
// by name (scene events, delayed calls). Safe to call more than once.
void RegisterGameComponents(engine::Registry& registry);

}  // namespace game
