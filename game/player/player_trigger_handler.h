#pragma once

#include "engine/core/component.h"

namespace game {

// The player body's reactions to the triggers it walks into, by the trigger's tag: "Key" picks
// up the key, "gun" runs the gun pick-up's player set-up, "JailLock" (of a jail whose task has
// started) lets the player open the lock, "Baton" hurts the first-person player, "Parking" ends
// a ride at its destination.
class PlayerTriggerHandler : public engine::Component {
 public:
  // Whether a jail lock's jail has started its task (a lock before that is no lock yet). The
  // tasks' registration, which owns the jails, fills it in; unset, no lock counts.
  static inline bool (*jailStarted)(engine::GameObject& lock) = nullptr;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // 1.5 s after a "Parking" trigger: the rider on the third-person body dismounts and ends the
  // task.
  void TaskComplete();
};

}  // namespace game
