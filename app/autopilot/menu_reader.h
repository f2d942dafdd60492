#pragma once

#include <cstdint>

namespace engine {
class Engine;
}  // namespace engine

namespace app {

// Which menu controllers the active objects of the loaded scenes carry: the menu a player sees
// outside gameplay. A component queued for destruction does not count.
//
// The objects carrying one are gathered in one walk over every object of the loaded scenes and
// kept with the launch's engine until its structure changes (a component attached, queued for
// destruction or removed, an object re-parented or destroyed); each read then only asks which
// of them are active, and while the engine's activity count stands too, what that found.
class MenuReader {
 public:
  // The kinds, one bit each.
  static constexpr uint8_t kObjective = 1;
  static constexpr uint8_t kLevelSelection = 2;
  static constexpr uint8_t kModeSelection = 4;
  static constexpr uint8_t kMainMenu = 8;
  static constexpr uint8_t kSplash = 16;

  // The kinds some active object carries.
  uint8_t Read(engine::Engine& engine);
};

}  // namespace app
