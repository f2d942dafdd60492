#pragma once

namespace engine {

class Registry;

// Registers Animator and Animation with their scene fields and callable operations.
void RegisterAnimationComponents(Registry& registry);

}  // namespace engine
