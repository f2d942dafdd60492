#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// Attaches to a UI control, at most once per control and receiver, a pointer-up entry that calls
// `operation` on `receiver` (adding an EventTrigger to the control when it has none).
void AddPointerUpListener(engine::Handle<engine::GameObject> control, engine::Component& receiver,
                          std::string_view operation);

}  // namespace game
