#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class Horse;

// The horse-riding kit's rider, on the third-person body. MountHorse climbs onto the nearest
// horse within `mountRange` (taking `mountTime` seconds; the body sits on the horse's seat and
// its own walking stops); Dismount climbs down to where the horse stands (`dismountTime` seconds)
// and the body goes back under the player rig. The button named `mountButton` does either.
//
// Level hooks: a mount that starts while the rig's isOnHorse is false sets it and, 1.5 s later,
// advances the level flow. RequestDismount sets shouldEndTask; when a dismount (or a mount)
// ends with shouldEndTask set, the body goes back under the rig, the level flow advances and
// shouldEndTask clears.
class Rider : public engine::Component {
 public:
  // The player rig as a rider sees it, filled in by the player's registration (the rig is the
  // player's): the rig's root object, or null without a rig; and setting the rig's on-horse flag,
  // true when there is a rig and the flag changed.
  static inline engine::GameObject* (*rigRoot)() = nullptr;
  static inline bool (*seatRig)(bool onHorse) = nullptr;

  float mountRange = 3.0f;
  float mountTime = 1.0f;
  float dismountTime = 1.0f;
  std::string mountButton = "Mount";
  bool shouldEndTask = false;

  void Update() override;
  void MountHorse();
  void Dismount();
  void RequestDismount();
  void AdvanceAfterMount();

  bool isMounted() const { return mounted_ && !busy_; }
  bool busy() const { return busy_; }
  Horse* horse() const;

 private:
  engine::Routine Mounting();
  engine::Routine Dismounting();
  void Unseat();
  void EndTask();

  engine::Handle<Horse> horse_;
  bool mounted_ = false;
  bool busy_ = false;
};

}  // namespace game
