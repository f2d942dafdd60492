#pragma once

namespace engine {
class Engine;
}

namespace app {

// Sets the scene navigator's currentLevel (the story level carried into the gameplay scene).
// Returns false when no navigator exists.
bool SetNavigatorLevel(engine::Engine& engine, int level);

// Writes the `transform` trace records every `seconds` (0: when they change; negative: never).
void SetTransformSampling(engine::Engine& engine, double seconds);

}  // namespace app
