#pragma once

#include <string_view>

#include "engine/ui/rect.h"

namespace engine {

// Immediate-mode GUI for GUI steps (OnGUI): each call records a label or box for this frame's
// GUI pass in UiSystem::guiLabels(). Nothing is drawn. Rectangles are in GUI space (pixels,
// origin top-left), as given.
struct GUI {
  static void Label(const Rect& position, std::string_view text);
  static void Box(const Rect& position, std::string_view text);
};

}  // namespace engine
