#include "app/autopilot/shown_screens.h"

#include <cstring>
#include <type_traits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/ui/levels_ui_manager.h"

namespace app {

// Equal bytes are equal names and handles.
static_assert(std::has_unique_object_representations_v<game::DialogScreen>);

bool ShownScreens::SameList(const std::vector<game::DialogScreen>& screens) const {
  return screens.size() == seen_.size() &&
         (screens.empty() || std::memcmp(screens.data(), seen_.data(),
                                         screens.size() * sizeof(game::DialogScreen)) == 0);
}

uint32_t ShownScreens::Shown() const {
  uint32_t shown = 0;
  for (const Kept& k : kept_) {
    if (k.object != nullptr && k.object->activeInHierarchy()) shown |= k.bit;
  }
  return shown;
}

uint32_t ShownScreens::Keep(const game::LevelsUIManager& ui) {
  seen_ = ui.Screens;
  kept_.clear();
  for (const game::DialogScreen& s : ui.Screens) {
    const auto name = static_cast<uint32_t>(s._ScreenName);
    kept_.push_back({name < 32 ? 1u << name : 0u, s.ScreenObject.Get()});
  }
  ui_ = ui.handleId();
  version_ = ui.engine().structureVersion();
  activity_ = ui.engine().activityVersion();
  shown_ = Shown();
  return shown_;
}

uint32_t ShownScreens::Read(const game::LevelsUIManager& ui) {
  if (ui.handleId() != ui_ || ui.engine().structureVersion() != version_ || !SameList(ui.Screens)) {
    return Keep(ui);
  }
  if (ui.engine().activityVersion() != activity_) {
    activity_ = ui.engine().activityVersion();
    shown_ = Shown();
  }
  return shown_;
}

}  // namespace app
