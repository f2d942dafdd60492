#include "app/autopilot/menu_reader.h"

#include "engine/core/component_cast.h"
#include "engine/core/engine.h"
#include "engine/core/kept.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/level_selection/level_selection.h"
#include "game/level_selection/objective_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/mode_selection_menu_controller.h"
#include "game/scene/splash_controller.h"

namespace app {

namespace {

// The carriers of the launch's engine, kept while its structure stands, and the kinds the active
// ones have, kept while its activity stands too.
struct MenuCarriers {
  struct Carrier {
    engine::Handle<engine::GameObject> object;
    uint8_t kinds = 0;
    bool operator==(const Carrier&) const = default;
  };
  engine::Kept<std::vector<Carrier>, engine::Changes::Structure> list;
  engine::Kept<uint8_t, engine::Changes::Structure | engine::Changes::Activity> found;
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

// Every object, inactive ones included: one may become active without the structure changing.
void Gather(engine::Engine& engine, std::vector<MenuCarriers::Carrier>& list,
            std::vector<engine::GameObject*>& walk) {
  list.clear();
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
      kinds = Carries<game::ObjectiveManager>(o, kinds, MenuReader::kObjective) |
              Carries<game::LevelSelection>(o, kinds, MenuReader::kLevelSelection) |
              Carries<game::ModeSelectionMenuController>(o, kinds, MenuReader::kModeSelection) |
              Carries<game::MainMenuController>(o, kinds, MenuReader::kMainMenu) |
              Carries<game::SplashController>(o, kinds, MenuReader::kSplash);
    }
    if (kinds != 0) list.push_back({engine::Handle<engine::GameObject>(o), kinds});
    for (std::size_t i = 0; i < o.childCount(); ++i) walk.push_back(&o.child(i));
  }
}

}  // namespace

uint8_t MenuReader::Read(engine::Engine& engine) {
  MenuCarriers& carriers = engine.State<MenuCarriers>();
  const std::vector<MenuCarriers::Carrier>& list = carriers.list.Get(
      engine,
      [&](std::vector<MenuCarriers::Carrier>& into) { Gather(engine, into, carriers.walk); });
  return carriers.found.Get(engine, [&] {
    uint8_t found = 0;
    for (const MenuCarriers::Carrier& c : list) {
      const engine::GameObject* o = c.object.Get();
      if (o != nullptr && o->activeInHierarchy()) found |= c.kinds;
    }
    return found;
  });
}

}  // namespace app
