/*
 * Turns hits into lost hit points, a one-time health offer and a single death event, and mirrors
 * the points to the HUD. Hits change hitPoints without touching the bar; LateUpdate compares them
 * with shownHitPoints_ and sends a difference, so several hits in one frame cost one HUD call.
 */
#include "game/kits/fps/fps_player.h"

#include "engine/core/log.h"
#include "game/kits/fps/damage_trace.h"
#include "game/ui/levels_ui_manager.h"

namespace game {
namespace {

void AskForHealthOffer() {
  if (LevelsUIManager* ui = LevelsUIManager::instance().Get()) {
    ui->ShowHealthRewardedVideoScreen();
  } else {
    engine::Debug::LogWarning("FPSPlayer: no LevelsUIManager for the health offer");
  }
}

}  // namespace

void FPSPlayer::OnEnable() {
  shownHitPoints_.reset();  // the bar may show another body's state: show ours again
}

void FPSPlayer::LateUpdate() {
  if (shownHitPoints_ == hitPoints) return;
  LevelsUIManager* ui = LevelsUIManager::instance().Get();
  // shownHitPoints_ stays as it was, so the next frame tries again until a HUD exists.
  if (ui == nullptr) return;
  ui->ShowHealth(hitPoints, maxHitPoints);
  shownHitPoints_ = hitPoints;
}

void FPSPlayer::ApplyDamage(float amount) {
  ApplyDamage(amount, "unknown");
}

void FPSPlayer::ApplyDamage(float amount, const std::string& from) {
  if (dead) return;
  // Tested before subtracting: with the default 15, a hit of 25 at 20 points leaves -5 and kills
  // without an offer, while at 15 points it takes nothing and raises the offer.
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
    // Set before the event, so a handler that deals damage again returns at the top.
    dead = true;
    engine::Debug::Log("FPSPlayer: the player died");
    onDeath.Invoke();
  }
}

}  // namespace game
