#include <string_view>

#include "app/autopilot/story_player.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "game/menus/mode_selection_menu_controller.h"

namespace app {

bool StoryPlayer::ChooseOpenWorld(engine::Engine& engine) {
  // A player sent to one level (--level) plays that level, not the open world.
  if (visited_ || habits_.openWorldMinutes <= 0.0 || target_ != 0) return false;
  // The mode is open when its lock is not shown; its button is the one the lock lies on.
  const auto* menu = engine.FindObjectOfType<game::ModeSelectionMenuController>();
  const engine::GameObject* lock = menu ? menu->OpenWorldModeLock.Get() : nullptr;
  if (lock == nullptr || lock->activeSelf() || lock->parent() == nullptr) return false;
  engine::GameObject& choice = *lock->parent();
  const auto* button = choice.GetComponent<engine::Button>();
  if (button == nullptr || !button->isActiveAndEnabled() || !button->IsInteractable()) {
    return false;
  }
  engine.State<engine::InputSystem>().QueueClick(engine::Handle<engine::GameObject>(choice));
  return true;
}

bool StoryPlayer::Roam(engine::Engine& engine, const GameSlots& slots) {
  roaming_ = true;
  if (world_.timeUp(engine)) {
    if (!Press(engine, "LevelsUIManager", "Pause")) return false;
    leaving_ = true;
    return true;
  }
  return world_.Step(engine, slots);
}

bool StoryPlayer::LeaveOpenWorld(engine::Engine& engine) {
  if (!Press(engine, "LevelsUIManager", "GotoMainMenu")) return false;
  world_.Leave(engine);
  leaving_ = false;
  visited_ = true;
  return true;
}

}  // namespace app
