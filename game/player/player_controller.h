#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/kept.h"
#include "engine/math/quat.h"
#include "engine/math/vector.h"

namespace game {

// The player rig on its root object: which body is in play (the third-person gorilla or the
// first-person rig), the weapon of the current task, the horse flag and the jail lock the
// player stands at.
class PlayerController : public engine::Component {
 public:
  engine::Handle<engine::GameObject> deathObject;
  bool isOnHorse = false;
  bool usesGun = false;
  engine::Handle<engine::GameObject> jailLock;
  engine::Handle<engine::GameObject> firstPersonPlayer;
  engine::Handle<engine::GameObject> thirdPersonPlayer;

  // Picks the first-person weapon: the baton (slot 1) when usesBaton, else the gun (slot 0)
  // when usesGun (showing the crosshair and HUD indicators to match), else the choice stays;
  // then the weapons take out their first weapon.
  void ChangeWeapon(bool usesBaton, bool usesGun);
  // Puts the active body at the pose of `newPlayerTransform` (for the first-person body, as
  // PlaceFirstPersonBody does).
  void SetPlayerStartingPoint(engine::Handle<engine::GameObject> newPlayerTransform);
  // Puts the first-person rig's root and its player object (the body that walks, away from the
  // root by what it walked) both at this pose, and turns the first-person view to the pose's
  // heading.
  void PlaceFirstPersonBody(const engine::Vector3& position, const engine::Quaternion& rotation);
  // Shows deathObject where the body in play stands, frames it with the third-person camera
  // (shown again when a first-person body died) and takes the rig out of play.
  void PlayerDead();
  // The body in play now: the first-person player object when that body is active, else the
  // third-person body when active, else null.
  engine::GameObject* activeBody() const;

 private:
  // The first-person player object activeBody() found under firstPersonPlayer (null for none),
  // kept while firstPersonPlayer names the same object and the engine's structure and activity
  // counts stand: which active object carries the player is a matter of those alone.
  mutable engine::KeptFor<engine::HandleId, engine::Handle<engine::GameObject>,
                          engine::Changes::Structure | engine::Changes::Activity>
      body_;
};

}  // namespace game
