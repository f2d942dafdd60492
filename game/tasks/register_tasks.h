/*
 * Declares the task component registration against a forward-declared engine::Registry.
 */
#pragma once

namespace engine {
class Registry;
}

namespace game {

void RegisterTasksComponents(engine::Registry& registry);

}  // namespace game
