#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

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
// The hub's list is read every frame. The objects its handles name are kept with those handles:
// while the engine's structure is unchanged (so nothing was destroyed) and the list holds the
// same names and handles, the kept objects are the ones the handles resolve to, and only their
// activity is read.
class ShownScreens {
 public:
  uint32_t Read(const game::LevelsUIManager& ui);

 private:
  struct Kept {
    engine::HandleId id;
    int32_t name = 0;
    uint32_t bit = 0;  // 0 for a name without a bit
    // Not owning; read only while `id` still names it, as explained above.
    const engine::GameObject* object = nullptr;
  };
  uint32_t Keep(const game::LevelsUIManager& ui);

  engine::HandleId ui_{};
  uint64_t version_ = 0;  // 0: nothing kept (the engine's count starts at 1)
  std::vector<Kept> kept_;
};

}  // namespace app
