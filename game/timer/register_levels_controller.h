#pragma once

namespace engine {
class Registry;
}

namespace game {

// Registers LevelsController (game/levels/) with its scene fields and operations; here because
// a field names the timer.
void RegisterLevelsControllerComponents(engine::Registry& registry);

}  // namespace game
