#include "app/autopilot/menu_reader.h"

#include "engine/core/component_cast.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/level_selection/level_selection.h"
#include "game/level_selection/objective_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/mode_selection_menu_controller.h"
#include "game/scene/splash_controller.h"

namespace app {

namespace {

// The carriers of the launch's engine and the structure version they were gathered at.
struct MenuCarriers {
  struct Carrier {
    engine::Handle<engine::GameObject> object;
    uint8_t kinds = 0;
  };
  uint64_t version = 0;  // 0: never gathered (the engine's count starts at 1)
  std::vector<Carrier> list;
  // The kinds the active carriers had at the activity count `activity` (and `version`).
  uint64_t activity = 0;
  uint8_t found = 0;
  std::vector<engine::GameObject*> walk;  // the gathering walk's stack, kept between walks
};

// `bit` when `kinds` has it and `o` carries a T not queued for destruction, else 0.
template <class T>
uint8_t Carries(const engine::GameObject& o, uint8_t kinds, uint8_t bit) {
  return (kinds & bit) != 0 && o.GetComponent<T>() != nullptr ? bit : 0;
}

// Which kinds a component's class is; the typed casts remember their answers per class.
uint8_t KindsOf(engine::Component& c) {
  return static_cast<uint8_t>(
      (engine::ComponentCast<game::ObjectiveManager>(&c) != nullptr ? MenuReader::kObjective : 0) |
      (engine::ComponentCast<game::LevelSelection>(&c) != nullptr ? MenuReader::kLevelSelection
                                                                  : 0) |
      (engine::ComponentCast<game::ModeSelectionMenuController>(&c) != nullptr
           ? MenuReader::kModeSelection
           : 0) |
      (engine::ComponentCast<game::MainMenuController>(&c) != nullptr ? MenuReader::kMainMenu : 0) |
      (engine::ComponentCast<game::SplashController>(&c) != nullptr ? MenuReader::kSplash : 0));
}

}  // namespace

void MenuReader::Gather(engine::Engine& engine) {
  // Every object, inactive ones included: one may become active without the structure changing.
  MenuCarriers& carriers = engine.State<MenuCarriers>();
  carriers.list.clear();
  std::vector<engine::GameObject*>& walk = carriers.walk;
  walk.clear();
  engine.scenes().ForEachLoadedScene([&walk](engine::Scene& scene) {
    scene.roots().ForEach([&walk](engine::GameObject& r) { walk.push_back(&r); });
    return true;
  });
  while (!walk.empty()) {
    engine::GameObject& o = *walk.back();
    walk.pop_back();
    uint8_t kinds = 0;
    for (std::size_t i = 0; i < o.componentCount(); ++i) kinds |= KindsOf(o.component(i));
    if (kinds != 0) {
      kinds = Carries<game::ObjectiveManager>(o, kinds, kObjective) |
              Carries<game::LevelSelection>(o, kinds, kLevelSelection) |
              Carries<game::ModeSelectionMenuController>(o, kinds, kModeSelection) |
              Carries<game::MainMenuController>(o, kinds, kMainMenu) |
              Carries<game::SplashController>(o, kinds, kSplash);
    }
    if (kinds != 0) carriers.list.push_back({engine::Handle<engine::GameObject>(o), kinds});
    for (std::size_t i = 0; i < o.childCount(); ++i) walk.push_back(&o.child(i));
  }
  carriers.version = engine.structureVersion();
}

uint8_t MenuReader::Read(engine::Engine& engine) {
  MenuCarriers& carriers = engine.State<MenuCarriers>();
  if (carriers.version != engine.structureVersion()) {
    Gather(engine);
  } else if (carriers.activity == engine.activityVersion()) {
    return carriers.found;  // the same carriers, none activated or deactivated since
  }
  uint8_t found = 0;
  for (const MenuCarriers::Carrier& c : carriers.list) {
    const engine::GameObject* o = c.object.Get();
    if (o != nullptr && o->activeInHierarchy()) found |= c.kinds;
  }
  carriers.activity = engine.activityVersion();
  carriers.found = found;
  return found;
}

}  // namespace app
