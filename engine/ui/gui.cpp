/*
 * Forwards labels and boxes to the current engine's UI system through one shared call, which
 * differs only in the kind.
 */
#include "engine/ui/gui.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

void GUI::Label(const Rect& position, std::string_view text) {
  Engine::Current().State<UiSystem>().AddGuiLabel(GuiLabel::Kind::Label, position, text);
}

void GUI::Box(const Rect& position, std::string_view text) {
  Engine::Current().State<UiSystem>().AddGuiLabel(GuiLabel::Kind::Box, position, text);
}

}  // namespace engine
