#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/physics/physics_world.h"

namespace game {

class CharacterDamage;

// One weapon of the combat kit, on a weapon object under PlayerWeapons. While its object is
// active it fires from the InputControl above it: every `fireRate` seconds while `fireHold` is
// set. A gun (meleeSwing false) spends a bullet of its clip per shot and hits the first
// collider on `layerMask` within `range` along the view (the Camera above it, else its own
// transform); an empty clip reloads from `ammo` in `reloadTime` seconds, as does "Reload". A
// melee weapon (meleeSwing true) hits the first enemy within `range` in front of the view.
// A gun keeps the HUD's bullet icons in step: shown with its clip when it comes out, one
// emptied per shot (LevelsUIManager::SetBulletCount), refilled after a reload, hidden when it
// is put away.
class WeaponBehavior : public engine::Component {
 public:
  bool meleeSwing = false;
  float damage = 25.0f;
  float range = 100.0f;
  float fireRate = 0.25f;  // seconds between shots or swings
  int bulletsPerClip = 10;
  int bulletsLeft = 10;
  int ammo = 30;  // reserve outside the clip
  float reloadTime = 1.5f;
  int layerMask = engine::PhysicsWorld::kDefaultRaycastLayers;

  bool reloading() const { return reloading_; }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  // Shoots or swings once now, whatever the rate; false when nothing could be fired.
  bool Fire();
  void FinishReload();

 private:
  CharacterDamage* FindTarget();
  void StartReload();

  double nextFire_ = 0.0;
  bool reloading_ = false;
};

}  // namespace game
