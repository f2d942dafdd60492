#pragma once

#include "engine/core/component.h"

namespace game {

// The player body's reactions to the triggers it walks into, by the trigger's tag: "Key" picks
// up the key, "gun" runs the gun pick-up's player set-up, "JailLock" (of a jail whose task has
// started) lets the player open the lock, "Baton" hurts the first-person player, "Parking" ends
// a ride at its destination.
class PlayerTriggerHandler : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // 1.5 s after a "Parking" trigger: the rider on the third-person body dismounts and ends the
  // task.
  void TaskComplete();
};

}  // namespace game
