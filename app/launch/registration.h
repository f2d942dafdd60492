#pragma once

namespace app {

// Registers the component types of the engine and the game for scene data. Once per process;
// later calls do nothing. Content can only be read after this.
void RegisterComponents();

}  // namespace app
