#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/meta/event.h"
#include "engine/meta/object_desc.h"

namespace game {

// An enemy's hit points and death in the combat kit. A hit that brings `hitPoints` to 0 or
// below kills it: its SimpleEnemy and navigation agent stop, its animation controller (when it
// has one) gets the bool "Dead", and `onDeath` is raised. The death is reported to the nearest
// EnemyDeathListener among its ancestors, passing its own object (or its parent with
// `reportParent`): at once when `deadReplacement` is set (the replacement takes the enemy's
// place and the enemy object is destroyed), otherwise `reportDelay` seconds later.
class CharacterDamage : public engine::Component {
 public:
  float hitPoints = 100.0f;
  engine::TemplateRef deadReplacement;
  bool reportParent = false;
  float reportDelay = 4.0f;
  engine::Event onDeath;
  bool dead = false;

  void ApplyDamage(float amount);
  void ApplyDamage(float amount, const std::string& from);
  void ReportDeath();

 private:
  void Die(const std::string& by);
  bool reported_ = false;
};

}  // namespace game
