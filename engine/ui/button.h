#pragma once

#include "engine/meta/event.h"
#include "engine/ui/selectable.h"

namespace engine {

// A push button: onClick is raised when it is clicked while usable (see UiSystem::ProcessClicks).
class Button : public Selectable {
 public:
  Event onClick;
};

}  // namespace engine
