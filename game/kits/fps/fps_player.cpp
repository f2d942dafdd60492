#include "game/kits/fps/fps_player.h"

#include "engine/core/log.h"
#include "engine/meta/registry.h"
#include "game/kits/fps/damage_trace.h"
#include "game/ui/levels_ui_manager.h"

namespace game {
namespace {

// The offer screen belongs to the HUD; it is asked for by operation name so the kit does not
// depend on how the HUD builds it.
void AskForHealthOffer() {
  LevelsUIManager* ui = LevelsUIManager::instance().Get();
  if (ui == nullptr) {
    engine::Debug::LogWarning("FPSPlayer: no LevelsUIManager for the health offer");
    return;
  }
  const engine::OperationInfo* op = ui->type().FindOperation("ShowHealthRewardedVideoScreen");
  if (op == nullptr) {
    engine::Debug::LogWarning("FPSPlayer: LevelsUIManager has no ShowHealthRewardedVideoScreen");
    return;
  }
  op->call(*ui, {});
}

}  // namespace

void FPSPlayer::ApplyDamage(float amount) {
  ApplyDamage(amount, "unknown");
}

void FPSPlayer::ApplyDamage(float amount, const std::string& from) {
  if (dead) return;
  if (hitPoints <= healthOfferPoints) {
    if (!healthOfferShown) {
      healthOfferShown = true;
      engine::Debug::Log("FPSPlayer: health at " + std::to_string(static_cast<int>(hitPoints)) +
                         ", offering a second chance");
      AskForHealthOffer();
    }
    RecordDamage(from, gameObject().Path(), amount, hitPoints);
    return;
  }
  hitPoints -= amount;
  RecordDamage(from, gameObject().Path(), amount, hitPoints);
  if (hitPoints <= 0.0f) {
    dead = true;
    engine::Debug::Log("FPSPlayer: the player died");
    onDeath.Invoke();
  }
}

}  // namespace game
