#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class WeaponBehavior;

// The first-person body's weapon slots: `weaponOrder[i]` is the weapon object of slot i (slot 0
// the gun, slot 1 the baton). Exactly one weapon object is active once a weapon is selected;
// selecting is a routine that puts the current weapon away, waits `switchTime` seconds and
// takes the new one out. The HUD reads currentWeaponBehavior() for its bullet icons.
class PlayerWeapons : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> weaponOrder;
  int firstWeapon = 0;
  int currentWeapon = -1;  // -1 until a weapon is out
  float switchTime = 0.25f;

  void Start() override;
  // Starts selecting `firstWeapon`.
  void SelectFirstWeapon();
  engine::Routine SelectWeapon(int index);
  // The weapon out now, or null.
  WeaponBehavior* currentWeaponBehavior() const;

 private:
  engine::RoutineHandle selecting_;
};

}  // namespace game
