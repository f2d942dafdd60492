#include "app/autopilot/shown_screens.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/ui/levels_ui_manager.h"

namespace app {

uint32_t ShownScreens::Keep(const game::LevelsUIManager& ui) {
  kept_.clear();
  uint32_t shown = 0;
  for (const game::DialogScreen& s : ui.Screens) {
    const auto name = static_cast<uint32_t>(s._ScreenName);
    const uint32_t bit = name < 32 ? 1u << name : 0u;
    const engine::GameObject* o = s.ScreenObject.Get();
    kept_.push_back({s.ScreenObject.id(), static_cast<int32_t>(s._ScreenName), bit, o});
    if (o != nullptr && o->activeInHierarchy()) shown |= bit;
  }
  ui_ = ui.handleId();
  version_ = ui.engine().structureVersion();
  return shown;
}

uint32_t ShownScreens::Read(const game::LevelsUIManager& ui) {
  if (ui.handleId() != ui_ || ui.engine().structureVersion() != version_ ||
      ui.Screens.size() != kept_.size()) {
    return Keep(ui);
  }
  uint32_t shown = 0;
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    const game::DialogScreen& s = ui.Screens[i];
    const Kept& k = kept_[i];
    if (s.ScreenObject.id() != k.id || static_cast<int32_t>(s._ScreenName) != k.name) {
      return Keep(ui);
    }
    if (k.object != nullptr && k.object->activeInHierarchy()) shown |= k.bit;
  }
  return shown;
}

}  // namespace app
