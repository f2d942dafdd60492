/*
 * Binds the gameplay kits' component types to the names, fields and operations by which the
 * engine's registry knows them. One function does it all, with one chained statement per type and
 * no state of its own. Members go in as pointers, so the compiler checks that they exist and are
 * accessible. The strings are unchecked: a member can be renamed while its string stays, but a
 * changed string no longer matches data that uses the former one.
 */
#include "game/kits/register_kits.h"

#include "engine/meta/registry.h"
#include "game/kits/fps/character_damage.h"
#include "game/kits/fps/first_person_walker.h"
#include "game/kits/fps/fps_player.h"
#include "game/kits/fps/input_control.h"
#include "game/kits/fps/player_weapons.h"
#include "game/kits/fps/simple_enemy.h"
#include "game/kits/fps/weapon_behavior.h"
#include "game/kits/horse/horse.h"
#include "game/kits/horse/rider.h"
#include "game/kits/joystick/virtual_joystick.h"
#include "game/kits/minimap/bl_mini_map.h"
#include "game/kits/third_person/third_person_controller.h"

namespace game {

void RegisterKitsComponents(engine::Registry& registry) {
  // MovementAxes reads the fixed names "Horizontal" and "Vertical", so a stick given other axis
  // names in data no longer steers a body that reads through it.
  registry.Register<VirtualJoystick>("VirtualJoystick")
      .Field("movementRange", &VirtualJoystick::movementRange)
      .Field("deadZone", &VirtualJoystick::deadZone)
      .Field("horizontalAxisName", &VirtualJoystick::horizontalAxisName)
      .Field("verticalAxisName", &VirtualJoystick::verticalAxisName);
  // Speeds are scaled by the frame time: 540 degrees per second at 60 frames per second turns the
  // body at most 9 degrees a frame. The grounded flag and the two animation amounts are worked out
  // by Update and stay unregistered.
  registry.Register<ThirdPersonController>("ThirdPersonController")
      .Field("moveSpeed", &ThirdPersonController::moveSpeed)
      .Field("turnSpeed", &ThirdPersonController::turnSpeed)
      .Field("gravity", &ThirdPersonController::gravity);
  registry.Register<Horse>("Horse")
      .Field("speed", &Horse::speed)
      .Field("turnSpeed", &Horse::turnSpeed)
      .Field("gravity", &Horse::gravity);
  // Data can preset shouldEndTask, and then the first completed mount already ends the task
  // without a RequestDismount. Unseat and EndTask are private, so they cannot be bound from here.
  registry.Register<Rider>("Rider")
      .Field("mountRange", &Rider::mountRange)
      .Field("mountTime", &Rider::mountTime)
      .Field("dismountTime", &Rider::dismountTime)
      .Field("mountButton", &Rider::mountButton)
      .Field("shouldEndTask", &Rider::shouldEndTask)
      .Op("MountHorse", &Rider::MountHorse)
      .Op("Dismount", &Rider::Dismount)
      .Op("RequestDismount", &Rider::RequestDismount)
      .Op("AdvanceAfterMount", &Rider::AdvanceAfterMount);
  // m_Target is bound as plain data: a value written through the member pointer does not pass
  // through SetTarget.
  registry.Register<bl_MiniMap>("bl_MiniMap")
      .Field("m_Target", &bl_MiniMap::m_Target)
      .Field("zoom", &bl_MiniMap::zoom)
      .Op("SetTarget", &bl_MiniMap::SetTarget);
  registry.Register<bl_MiniMapItem>("bl_MiniMapItem")
      .Op("DestroyItem", &bl_MiniMapItem::DestroyItem);
  // The cast selects the ApplyDamage that takes a single float, since an overloaded name alone
  // would not tell the template which function to bind.
  registry.Register<FPSPlayer>("FPSPlayer")
      .Field("hitPoints", &FPSPlayer::hitPoints)
      .Field("maxHitPoints", &FPSPlayer::maxHitPoints)
      .Field("healthOfferPoints", &FPSPlayer::healthOfferPoints)
      .Field("crosshair", &FPSPlayer::crosshair)
      .Field("restarting", &FPSPlayer::restarting)
      .Field("onDeath", &FPSPlayer::onDeath)
      .Op("ApplyDamage", static_cast<void (FPSPlayer::*)(float)>(&FPSPlayer::ApplyDamage));
  registry.Register<FirstPersonWalker>("FirstPersonWalker")
      .Field("walkSpeed", &FirstPersonWalker::walkSpeed)
      .Field("sprintFactor", &FirstPersonWalker::sprintFactor)
      .Field("gravity", &FirstPersonWalker::gravity);
  registry.Register<PlayerWeapons>("PlayerWeapons")
      .Field("weaponOrder", &PlayerWeapons::weaponOrder)
      .Field("firstWeapon", &PlayerWeapons::firstWeapon)
      .Field("switchTime", &PlayerWeapons::switchTime)
      .Op("SelectFirstWeapon", &PlayerWeapons::SelectFirstWeapon);
  registry.Register<WeaponBehavior>("WeaponBehavior")
      .Field("meleeSwing", &WeaponBehavior::meleeSwing)
      .Field("damage", &WeaponBehavior::damage)
      .Field("range", &WeaponBehavior::range)
      .Field("fireRate", &WeaponBehavior::fireRate)
      .Field("bulletsPerClip", &WeaponBehavior::bulletsPerClip)
      .Field("bulletsLeft", &WeaponBehavior::bulletsLeft)
      .Field("ammo", &WeaponBehavior::ammo)
      .Field("reloadTime", &WeaponBehavior::reloadTime)
      .Field("layerMask", &WeaponBehavior::layerMask)
      .Op("FinishReload", &WeaponBehavior::FinishReload);
  // ApplyDamage is bound in its one-float form here as well, so FPSPlayer and CharacterDamage
  // offer the same operation name with the same argument.
  registry.Register<CharacterDamage>("CharacterDamage")
      .Field("hitPoints", &CharacterDamage::hitPoints)
      .Field("deadReplacement", &CharacterDamage::deadReplacement)
      .Field("reportParent", &CharacterDamage::reportParent)
      .Field("reportDelay", &CharacterDamage::reportDelay)
      .Field("onDeath", &CharacterDamage::onDeath)
      .Op("ApplyDamage",
          static_cast<void (CharacterDamage::*)(float)>(&CharacterDamage::ApplyDamage))
      .Op("ReportDeath", &CharacterDamage::ReportDeath);
  registry.Register<SimpleEnemy>("SimpleEnemy")
      .Field("noticeRange", &SimpleEnemy::noticeRange)
      .Field("attackRange", &SimpleEnemy::attackRange)
      .Field("attackInterval", &SimpleEnemy::attackInterval)
      .Field("swingTime", &SimpleEnemy::swingTime)
      .Field("repathInterval", &SimpleEnemy::repathInterval)
      .Field("weapon", &SimpleEnemy::weapon)
      .Op("EndSwing", &SimpleEnemy::EndSwing);
  // The field is "deadzone" here but "deadZone" on VirtualJoystick; data must keep each spelling.
  registry.Register<InputControl>("InputControl")
      .Field("fireHold", &InputControl::fireHold)
      .Field("zoomHold", &InputControl::zoomHold)
      .Field("deadzone", &InputControl::deadzone)
      .Op("SetFireMode", &InputControl::SetFireMode)
      .Op("InitEventsSystem", &InputControl::InitEventsSystem)
      .Op("OnPointerUp", &InputControl::OnPointerUp);
}

}  // namespace game
