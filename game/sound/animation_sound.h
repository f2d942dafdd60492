#pragma once

#include "engine/core/component.h"
#include "engine/meta/assets.h"

namespace game {

// Lets the gorilla's animations roar and bring the music back (animation events).
class AnimationSound : public engine::Component {
 public:
  engine::AssetRef<engine::AudioClip> GorillaRoaring;

  // A one-shot of GorillaRoaring on the sound hub's first sound-effect source.
  void SoundPlay();
  // Unmutes the hub's first music source and plays the music player.
  void SoundOff();
};

}  // namespace game
