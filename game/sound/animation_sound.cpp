/*
 * Passes animation events on to the scene's sound hub, one playing a roar and the other bringing
 * the music back; without a hub both do nothing.
 */
#include "game/sound/animation_sound.h"

#include "game/sound/sound_manager.h"

namespace game {

void AnimationSound::SoundPlay() {
  SoundManager* sound = SoundManager::instance().Get();
  // The emptiness test has to precede front(), which is undefined on an empty vector.
  if (sound == nullptr || sound->_AudioSources.empty() || !GorillaRoaring) return;
  if (const auto& source = sound->_AudioSources.front().m_AudioSource) {
    source->PlayOneShot(GorillaRoaring);
  }
}

void AnimationSound::SoundOff() {
  SoundManager* sound = SoundManager::instance().Get();
  if (sound == nullptr) return;
  if (!sound->_MusicAudioSources.empty()) {
    if (const auto& music = sound->_MusicAudioSources.front().m_AudioSource) music->SetMute(false);
  }
  if (sound->MusicAudioSource) sound->MusicAudioSource->Play();
}

}  // namespace game
