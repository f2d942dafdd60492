#include "game/ui/register_ui.h"

#include "engine/meta/registry.h"
#include "game/ui/levels_ui_manager.h"

namespace game {

void RegisterUiComponents(engine::Registry& registry) {
  registry.Register<LevelsUIManager>("LevelsUIManager")
      .Field("Canvases", &LevelsUIManager::Canvases)
      .Field("Screens", &LevelsUIManager::Screens)
      .Field("changeTaskBtn", &LevelsUIManager::changeTaskBtn)
      .Op("LockScreens", &LevelsUIManager::LockScreens)
      .Op("SetActiveScreen", &LevelsUIManager::SetActiveScreen)
      .Op("EnableCanvases", &LevelsUIManager::EnableCanvases);
}

}  // namespace game
