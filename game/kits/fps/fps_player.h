#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/meta/event.h"

namespace game {

// The first-person player of the combat kit: hit points, damage, death and the crosshair. It
// sits on the first-person body's player object next to InputControl.
//
// Health offer: the first hit that finds the hit points at or below `healthOfferPoints` asks
// the HUD for the second-chance offer (LevelsUIManager's "ShowHealthRewardedVideoScreen") and
// sets `healthOfferShown`, once per scene; hits taken at or below those points no longer lower
// them. A hit that brings the points to 0 or below kills the player: `onDeath` is raised once.
//
// The HUD reads `hitPoints` / `maxHitPoints` (healthFraction()) for its health bar.
class FPSPlayer : public engine::Component {
 public:
  float hitPoints = 100.0f;
  float maxHitPoints = 100.0f;
  float healthOfferPoints = 15.0f;
  engine::Handle<engine::GameObject> crosshair;
  bool restarting = false;  // while true, InputControl holds fire off
  bool healthOfferShown = false;
  bool dead = false;
  engine::Event onDeath;  // scene data binds the rig's PlayerDead here

  // A hit from scene events or scripts; the attacker is unknown.
  void ApplyDamage(float amount);
  void ApplyDamage(float amount, const std::string& from);
  // 0..1; what the health bar shows.
  float healthFraction() const { return maxHitPoints > 0.0f ? hitPoints / maxHitPoints : 0.0f; }
};

}  // namespace game
