/*
 * Writes one log line at start and one for each SoundPlay call, both naming the object that
 * carries it.
 */
#include "game/props/debug_animation_events.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

void DebugAnimationEvents::Start() {
  engine::Debug::Log("DebugAnimationEvents attached to " + gameObject().name());
}

void DebugAnimationEvents::SoundPlay() {
  engine::Debug::Log("SoundPlay called on " + gameObject().name());
}

}  // namespace game
