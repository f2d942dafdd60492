/*
 * Switches weapons through a coroutine with a wait in the middle. SelectFirstWeapon stops the
 * routine it started earlier before starting another, and currentWeapon stays -1 during the wait,
 * so currentWeaponBehavior gives null until the new object is active.
 */
#include "game/kits/fps/player_weapons.h"

#include "engine/core/log.h"
#include "game/kits/fps/weapon_behavior.h"

namespace game {

void PlayerWeapons::Start() {
  if (currentWeapon < 0) SelectFirstWeapon();
}

void PlayerWeapons::SelectFirstWeapon() {
  if (!gameObject().activeInHierarchy()) return;
  if (selecting_) StopCoroutine(selecting_);
  selecting_ = StartCoroutine(SelectWeapon(firstWeapon));
}

engine::Routine PlayerWeapons::SelectWeapon(int index) {
  if (index < 0 || index >= static_cast<int>(weaponOrder.size()) || !weaponOrder[index]) {
    engine::Debug::LogWarning("PlayerWeapons: no weapon in slot " + std::to_string(index));
    co_return;
  }
  // Both tests are needed: a current weapon whose object was switched off elsewhere is taken out
  // again.
  if (currentWeapon == index && weaponOrder[index]->activeSelf()) co_return;
  for (auto& w : weaponOrder) {
    if (w && w->activeSelf()) w->SetActive(false);
  }
  currentWeapon = -1;
  co_await engine::WaitForSeconds(switchTime);
  // Tested again because the object may have gone during the wait; currentWeapon then stays -1.
  if (weaponOrder[index]) {
    weaponOrder[index]->SetActive(true);
    currentWeapon = index;
  }
}

WeaponBehavior* PlayerWeapons::currentWeaponBehavior() const {
  if (currentWeapon < 0 || currentWeapon >= static_cast<int>(weaponOrder.size())) return nullptr;
  const auto& w = weaponOrder[currentWeapon];
  return w ? w->GetComponent<WeaponBehavior>() : nullptr;
}

}  // namespace game
