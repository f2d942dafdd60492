#pragma once

namespace engine {

class Registry;

// Registers the renderer and camera components with their scene fields.
void RegisterRenderingComponents(Registry& registry);

}  // namespace engine
