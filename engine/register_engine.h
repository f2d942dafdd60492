#pragma once

namespace engine {

class Registry;

// Registers every component type of the engine (physics, navigation, animation, audio, UI) for
// scene data. Safe to call more than once.
void RegisterEngineComponents(Registry& registry);

}  // namespace engine
