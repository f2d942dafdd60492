#pragma once

namespace engine {

class Registry;

// Registers AudioSource and AudioListener with their scene fields and callable operations.
void RegisterAudioComponents(Registry& registry);

}  // namespace engine
