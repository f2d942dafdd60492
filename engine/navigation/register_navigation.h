#pragma once

namespace engine {

class Registry;

// Makes NavMeshSurface and NavMeshAgent available to scene data.
void RegisterNavigationComponents(Registry& registry);

}  // namespace engine
