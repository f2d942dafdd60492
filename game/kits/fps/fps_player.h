#pragma once

#include <optional>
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
// the HUD for the second-chance offer (LevelsUIManager::ShowHealthRewardedVideoScreen) and
// sets `healthOfferShown`, once per scene; hits taken at or below those points no longer lower
// them. A hit that brings the points to 0 or below kills the player: `onDeath` is raised once.
//
// Health display: at the end of every frame in which the hit points differ from those last
// shown (and when the body comes into play), the HUD's health bar shows them
// (LevelsUIManager::ShowHealth).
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

  void OnEnable() override;
  void LateUpdate() override;
  // A hit from scene events or scripts; the attacker is unknown.
  void ApplyDamage(float amount);
  void ApplyDamage(float amount, const std::string& from);

 private:
  std::optional<float> shownHitPoints_;  // what the health bar shows, once shown
};

}  // namespace game
