#include "game/sound/register_sound.h"

#include "engine/meta/registry.h"
#include "game/sound/sound_manager.h"

namespace game {

void RegisterSoundComponents(engine::Registry& registry) {
  registry.Register<SoundManager>("SoundManager")
      .Field("_MusicAudioSources", &SoundManager::_MusicAudioSources)
      .Field("AchievementSound", &SoundManager::AchievementSound)
      .Field("LevelFailClip", &SoundManager::LevelFailClip)
      .Field("SoundAudioSource", &SoundManager::SoundAudioSource)
      .Op("SetAchievementSound", &SoundManager::SetAchievementSound)
      .Op("SetLevelFailSound", &SoundManager::SetLevelFailSound)
      .Op("MuteMusicSounds", &SoundManager::MuteMusicSounds);
}

}  // namespace game
