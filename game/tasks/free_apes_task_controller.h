#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// A FreeApesTask: arms the jails in `doorToOpen` when it starts; each opened jail leaves the
// list, and the flow advances when none is left.
class FreeApesTaskController : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> doorToOpen;

  void OnEnable() override;
  void OpenDoor(engine::Handle<engine::GameObject> m_door);
};

}  // namespace game
