#include "engine/ui/gui.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

void GUI::Label(const Rect& position, std::string text) {
  Engine::Current().State<UiSystem>().AddGuiLabel(
      GuiLabel{GuiLabel::Kind::Label, position, std::move(text)});
}

void GUI::Box(const Rect& position, std::string text) {
  Engine::Current().State<UiSystem>().AddGuiLabel(
      GuiLabel{GuiLabel::Kind::Box, position, std::move(text)});
}

}  // namespace engine
