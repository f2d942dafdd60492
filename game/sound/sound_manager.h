#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/sound/sound_config.h"

namespace game {

class SoundManager;

// The sound hub of a scene: plays the game's cue sounds.
class SoundManager : public engine::Component {
 public:
  static engine::Handle<SoundManager>& instance();

  std::vector<SoundConfig> _MusicAudioSources;  // the music sources
  engine::AssetRef<engine::AudioClip> AchievementSound;
  engine::AssetRef<engine::AudioClip> LevelFailClip;
  engine::Handle<engine::AudioSource> SoundAudioSource;  // where cues play

  // Registers this one unless a live sound hub is registered already.
  void Awake() override;

  // Cue: a task is done.
  void SetAchievementSound();
  // Cue: the level is failed; the music falls silent until someone unmutes it.
  void SetLevelFailSound();
  void MuteMusicSounds(bool shouldMute);
};

}  // namespace game
