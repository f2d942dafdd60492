#include "game/sound/sound_manager.h"

#include "engine/core/engine.h"
#include "engine/core/launch_instance.h"

namespace game {

engine::Handle<SoundManager>& SoundManager::instance() {
  return engine::LaunchInstance<SoundManager>();
}

void SoundManager::Awake() {
  if (!instance()) instance() = engine::Handle<SoundManager>(this);
}

void SoundManager::SetAchievementSound() {
  if (SoundAudioSource) SoundAudioSource->PlayOneShot(AchievementSound);
}

void SoundManager::SetLevelFailSound() {
  if (SoundAudioSource) SoundAudioSource->PlayOneShot(LevelFailClip);
  MuteMusicSounds(true);
}

void SoundManager::MuteMusicSounds(bool shouldMute) {
  for (const SoundConfig& c : _MusicAudioSources) {
    if (c.m_AudioSource) c.m_AudioSource->mute = shouldMute;
  }
}

}  // namespace game
