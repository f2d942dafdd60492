#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace game {

// What the HUD's controls ask of the player rig: the player's components fill it in (with
// themselves as `owner`) and the HUD calls through it. While no owner lives, or a call is not
// filled in, the control does nothing. One per launch.
struct HudPlayerLink {
  engine::Handle<engine::Component> owner;
  // The key button: open the jail lock the player stands at (hide the lock, start the jail's
  // animation, open its locks, forget the lock).
  std::function<void()> openJailLock;
  // The mount button: the third-person player mounts the horse.
  std::function<void()> mountHorse;
  // The fire button held or released; the zoom toggle's new state.
  std::function<void(bool)> setFireHold;
  std::function<void(bool)> setZoomHold;

  static HudPlayerLink& Current() { return engine::Engine::Current().State<HudPlayerLink>(); }

  // Calls `f` with `args` when the owner lives and `f` is set.
  template <class F, class... A>
  void Call(const F& f, A... args) const {
    if (owner && f) f(args...);
  }
};

}  // namespace game
