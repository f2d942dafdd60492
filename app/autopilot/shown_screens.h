#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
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
// name: while the engine's structure is unchanged (so nothing was destroyed) and the list reads
// as the copy (the same names and handles), the kept objects are the ones the handles resolve
// to, and only their activity is read; while the engine's activity count stands too, what that
// read found is the answer.
class ShownScreens {
 public:
  uint32_t Read(const game::LevelsUIManager& ui);

 private:
  struct Kept {
    uint32_t bit = 0;  // 0 for a name without a bit
    // Not owning; read only while the list reads as `seen_`, as explained above.
    const engine::GameObject* object = nullptr;
  };
  uint32_t Keep(const game::LevelsUIManager& ui);
  uint32_t Shown() const;
  bool SameList(const std::vector<game::DialogScreen>& screens) const;

  engine::HandleId ui_{};
  uint64_t version_ = 0;  // 0: nothing kept (the engine's count starts at 1)
  uint64_t activity_ = 0;
  uint32_t shown_ = 0;  // at activity_
  std::vector<game::DialogScreen> seen_;
  std::vector<Kept> kept_;
};

}  // namespace app
