#include "game/player/player_hud.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/meta/registry.h"
#include "game/ui/levels_ui_manager.h"

namespace game {
namespace {

engine::GameObject* FindNamed(engine::GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    if (engine::GameObject* found = FindNamed(root.child(i), name)) return found;
  }
  return nullptr;
}

engine::GameObject* FindIndicator(std::string_view name) {
  LevelsUIManager* ui = LevelsUIManager::instance().Get();
  if (ui == nullptr) return nullptr;
  if (engine::GameObject* o = FindNamed(ui->gameObject(), name)) return o;
  for (const auto& canvas : ui->Canvases) {
    if (!canvas) continue;
    if (engine::GameObject* o = FindNamed(*canvas, name)) return o;
  }
  return nullptr;
}

}  // namespace

void PlayerHud::Show(std::string_view indicator, bool shown) {
  if (engine::GameObject* o = FindIndicator(indicator)) o->SetActive(shown);
}

void PlayerHud::EnableKeyButton(bool enable) {
  LevelsUIManager* ui = LevelsUIManager::instance().Get();
  if (ui == nullptr) return;
  if (const engine::OperationInfo* op = ui->type().FindOperation("EnableKeyButton")) {
    const std::vector<engine::Value> args{engine::Value(enable)};
    op->call(*ui, args);
    return;
  }
  Show("KeyUI", true);
  Show("KeyButton", enable);
}

}  // namespace game
