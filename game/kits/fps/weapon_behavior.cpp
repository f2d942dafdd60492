/*
 * Fires, swings and reloads one weapon from the input record above it. Update gates Fire by the
 * reload state and the rate; Fire spends the bullet, finds a target and passes the damage on.
 * Reloading is a delayed call, and bullets move from reserve to clip only when it completes.
 */
#include "game/kits/fps/weapon_behavior.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/rendering/camera.h"
#include "game/kits/fps/character_damage.h"
#include "game/kits/fps/fps_player.h"
#include "game/kits/fps/input_control.h"
#include "game/ui/levels_ui_manager.h"

namespace game {
namespace {

CharacterDamage* DamageOf(const engine::Collider& c) {
  return c.gameObject().GetComponentInParent<CharacterDamage>();
}

LevelsUIManager* Hud() {
  return LevelsUIManager::instance().Get();
}

}  // namespace

void WeaponBehavior::OnEnable() {
  if (LevelsUIManager* hud = Hud(); hud && !meleeSwing) hud->ShowBullets(bulletsLeft);
}

void WeaponBehavior::Update() {
  InputControl* input = gameObject().GetComponentInParent<InputControl>();
  if (input == nullptr) return;
  if (!meleeSwing && input->reloadPress && !reloading_ && bulletsLeft < bulletsPerClip) {
    StartReload();
  }
  if (!input->fireHold || reloading_) return;
  // The epsilon keeps a shot that is due this frame from slipping to the next through rounding.
  if (engine().time().time + engine::kTimeEpsilon < nextFire_) return;
  // Only a successful shot starts the wait, so an empty gun does not push back its next one.
  if (Fire()) nextFire_ = engine().time().time + fireRate;
}

// Putting the weapon away abandons a running reload; clip and reserve stay as they were, because
// FinishReload has not moved anything yet.
void WeaponBehavior::OnDisable() {
  if (reloading_) CancelInvoke("FinishReload");
  reloading_ = false;
  if (LevelsUIManager* hud = Hud(); hud && !meleeSwing) hud->HideBullets();
}

bool WeaponBehavior::Fire() {
  if (!meleeSwing && bulletsLeft <= 0) {
    if (!reloading_ && ammo > 0) StartReload();
    return false;
  }
  if (!meleeSwing) {
    --bulletsLeft;
    if (LevelsUIManager* hud = Hud()) hud->SetBulletCount(bulletsLeft);
  }
  CharacterDamage* target = FindTarget();
  engine::Debug::Log("Weapon " + name() + (meleeSwing ? " swung" : " fired") +
                     (target ? ", hit " + target->gameObject().Path() : ", hit nothing"));
  if (target != nullptr) {
    const FPSPlayer* player = gameObject().GetComponentInParent<FPSPlayer>();
    target->ApplyDamage(damage, player ? player->gameObject().Path() : gameObject().Path());
  }
  // The last bullet starts the reload at once, without waiting for another pull on an empty clip.
  if (!meleeSwing && bulletsLeft == 0 && ammo > 0) StartReload();
  return true;
}

CharacterDamage* WeaponBehavior::FindTarget() {
  const engine::Camera* view = gameObject().GetComponentInParent<engine::Camera>();
  const engine::Transform& eye = view ? view->transform() : transform();
  const engine::Vector3 origin = eye.position();
  const engine::Vector3 ahead = eye.forward();
  if (!meleeSwing) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, ahead, hit, range, layerMask,
                                  engine::QueryTriggerInteraction::Ignore)) {
      return nullptr;
    }
    CharacterDamage* d = hit.collider ? DamageOf(*hit.collider) : nullptr;
    return d != nullptr && !d->dead ? d : nullptr;  // a body stops the shot, unhurt
  }
  // A swing reaches a ball of `range` across just in front of the view.
  const float radius = range * 0.5f;
  for (engine::Collider* c : engine::Physics::OverlapSphere(
           origin + ahead * radius, radius, layerMask, engine::QueryTriggerInteraction::Ignore)) {
    // Takes the first living enemy in the order the query returns, which need not be the nearest.
    if (CharacterDamage* d = DamageOf(*c); d && !d->dead) return d;
  }
  return nullptr;
}

void WeaponBehavior::StartReload() {
  reloading_ = true;
  engine::Debug::Log("Weapon " + name() + " reloading");
  Invoke("FinishReload", reloadTime);
}

void WeaponBehavior::FinishReload() {
  if (!reloading_) return;
  reloading_ = false;
  // Limited by both the reserve and the room in the clip: with 3 of 10 left, a reserve of 30 gives
  // 7, and a reserve of 5 gives 5.
  const int taken = std::min(ammo, bulletsPerClip - bulletsLeft);
  ammo -= taken;
  bulletsLeft += taken;
  if (LevelsUIManager* hud = Hud()) hud->ShowBullets(bulletsLeft);
}

}  // namespace game
