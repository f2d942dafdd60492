/*
 * Turns the hub's list of dialog screens into a bit mask in two cached steps: the list becomes
 * bits with object pointers, then the activity of those objects becomes the mask.
 */
#include "app/autopilot/shown_screens.h"

#include <cstring>
#include <type_traits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/ui/levels_ui_manager.h"

namespace app {

// Equal bytes are equal names and handles.
static_assert(std::has_unique_object_representations_v<game::DialogScreen>);

bool ShownScreens::SameList(const std::vector<game::DialogScreen>& a,
                            const std::vector<game::DialogScreen>& b) {
  // An empty vector's data() may be null, which memcmp must not be given.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(game::DialogScreen)) == 0);
}

bool ShownScreens::Screens::operator==(const Screens& other) const {
  return SameList(seen, other.seen) && kept == other.kept;
}

uint32_t ShownScreens::Read(const game::LevelsUIManager& ui) {
  if (!SameList(ui.Screens, screens_.kept().seen)) {
    screens_.Forget();
    // The mask was built from the old list, and its own key would not notice the change.
    shown_.Forget();
  }
  const Screens& screens = screens_.Get(ui.engine(), ui.handleId(), [&](Screens& into) {
    into.seen = ui.Screens;
    into.kept.clear();
    for (const game::DialogScreen& s : ui.Screens) {
      // Shifting a 32-bit value by 32 or more is undefined, so such names get no bit; name 3 gives
      // 8.
      const auto name = static_cast<uint32_t>(s._ScreenName);
      into.kept.push_back({name < 32 ? 1u << name : 0u, s.ScreenObject.Get()});
    }
  });
  return shown_.Get(ui.engine(), ui.handleId(), [&] {
    uint32_t shown = 0;
    for (const Screen& k : screens.kept) {
      if (k.object != nullptr && k.object->activeInHierarchy()) shown |= k.bit;
    }
    return shown;
  });
}

}  // namespace app
