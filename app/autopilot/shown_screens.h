#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/kept.h"
#include "game/ui/dialog_screen.h"

namespace engine {
class GameObject;
}

namespace game {
class LevelsUIManager;
}

namespace app {

// Which of the gameplay hub's dialog screens are shown: one bit per screen name (1 << name) whose
// screen object is active in the hierarchy.
//
// The hub's list is read every frame. A copy of the list is kept with the objects its handles
// name, for the hub it was read from, while the engine's structure is unchanged (so nothing was
// destroyed) and the list reads as the copy (the same names and handles: the list is the hub's
// own data, which no counter follows, so a read compares it): the kept objects are then the ones
// the handles resolve to, and only their activity is read; while the engine's activity count
// stands too, what that read found is the answer.
class ShownScreens {
 public:
  uint32_t Read(const game::LevelsUIManager& ui);

 private:
  struct Screen {
    uint32_t bit = 0;  // 0 for a name without a bit
    // Not owning; read only while the list reads as `seen`, as explained above.
    const engine::GameObject* object = nullptr;
    bool operator==(const Screen&) const = default;
  };
  struct Screens {
    std::vector<game::DialogScreen> seen;
    std::vector<Screen> kept;
    bool operator==(const Screens& other) const;
  };
  static bool SameList(const std::vector<game::DialogScreen>& a,
                       const std::vector<game::DialogScreen>& b);

  engine::KeptFor<engine::HandleId, Screens, engine::Changes::Structure> screens_;
  engine::KeptFor<engine::HandleId, uint32_t,
                  engine::Changes::Structure | engine::Changes::Activity>
      shown_;
};

}  // namespace app
