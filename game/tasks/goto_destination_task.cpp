/*
 * Prepares a ride in one of two ways, chosen by goToHorse: either it replaces the horse with a new
 * one, or it keeps the present horse and removes its minimap item. The game controller's
 * spawnedHorse handle carries the horse from one task to the next.
 */
#include "game/tasks/goto_destination_task.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/gameplay/game_controller.h"
#include "game/kits/minimap/bl_mini_map.h"
#include "game/ui/levels_ui_manager.h"

namespace game {
namespace {

// An index past the last child gives an empty handle, which SpawnHorse can test and report.
engine::Handle<engine::GameObject> Child(const engine::GameObject& o, std::size_t i) {
  return i < o.childCount() ? engine::Handle<engine::GameObject>(&o.child(i))
                            : engine::Handle<engine::GameObject>();
}

}  // namespace

void GotoDestinationTask::OnEnable() {
  if (LevelsUIManager* ui = LevelsUIManager::instance().Get(); ui && ui->HorseUI) {
    ui->HorseUI->SetActive(true);
  }
  GameController* gc = GameController::instance().Get();
  if (gc == nullptr) {
    engine::Debug::LogWarning("GotoDestinationTask: no GameController for " + gameObject().Path());
    return;
  }
  if (!goToHorse) {
    if (engine::GameObject* horse = gc->spawnedHorse.Get()) {
      if (auto* item = horse->GetComponentInChildren<bl_MiniMapItem>(true)) item->DestroyItem();
    }
    return;
  }
  destinationPoint = Child(gameObject(), 0);
  horseTransform = Child(gameObject(), 1);
  Horse = gc->HorsePrefab;
  if (engine::GameObject* old = gc->spawnedHorse.Get()) engine().Destroy(*old);
  // SpawnHorse can return early without a template or a place, so the handle is emptied here and
  // does not go on naming the destroyed horse.
  gc->spawnedHorse.Reset();
  SpawnHorse();
}

void GotoDestinationTask::SpawnHorse() {
  if (!Horse) {
    engine::Debug::LogError("GotoDestinationTask: no horse template for " + gameObject().Path());
    return;
  }
  if (!horseTransform) {
    engine::Debug::LogError("GotoDestinationTask: no horse place (second child) under " +
                            gameObject().Path());
    return;
  }
  engine::GameObject& horse = engine().Instantiate(*Horse);
  horse.transform().SetPositionAndRotation(horseTransform->transform().position(),
                                           horseTransform->transform().rotation());
  spawnedHorse = engine::Handle<engine::GameObject>(&horse);
  // Sharing the handle lets a later task find this horse, to replace it or to clear its minimap
  // item.
  if (GameController* gc = GameController::instance().Get()) gc->spawnedHorse = spawnedHorse;
  engine::Debug::Log("Horse spawned: " + horse.Path());
}

}  // namespace game
