/*
 * Binds text names to member pointers of the two sound components, so that scene data can fill
 * their fields and operations can be called by name. One call handles both types, each as a single
 * chain on the registry it is given. The two entries do not refer to each other here;
 * AnimationSound finds the hub at run time through SoundManager::instance().
 */
#include "game/sound/register_sound.h"

#include "engine/meta/registry.h"
#include "game/sound/animation_sound.h"
#include "game/sound/sound_manager.h"

namespace game {

void RegisterSoundComponents(engine::Registry& registry) {
  using S = SoundManager;
  // Each string repeats its member's spelling, but the compiler does not tie the two together:
  // renaming a member breaks only the pointer, while changing a string changes the name that data
  // has to use. The two source lists hold SoundConfig records, whose keys come from the
  // RecordLayout in sound_config.h. PlaySound is public but has no entry, so by name it is reached
  // through wrappers such as PlayCraneOperateSound.
  registry.Register<S>("SoundManager")
      .Field("_AudioSources", &S::_AudioSources)
      .Field("_MusicAudioSources", &S::_MusicAudioSources)
      .Field("SoundsSlider", &S::SoundsSlider)
      .Field("MusicSlider", &S::MusicSlider)
      .Field("AchievementSound", &S::AchievementSound)
      .Field("LevelCompleteClip", &S::LevelCompleteClip)
      .Field("LevelFailClip", &S::LevelFailClip)
      .Field("TimesUpClip", &S::TimesUpClip)
      .Field("BottleBreakClip", &S::BottleBreakClip)
      .Field("playerDieClip", &S::playerDieClip)
      .Field("PressureBrakeClip", &S::PressureBrakeClip)
      .Field("JungleGPSound", &S::JungleGPSound)
      .Field("CityGPSound", &S::CityGPSound)
      .Field("SoundAudioSource", &S::SoundAudioSource)
      .Field("MusicAudioSource", &S::MusicAudioSource)
      .Field("CraneOperatingAudioSource", &S::CraneOperatingAudioSource)
      .Field("TreeCuttingAudioSource", &S::TreeCuttingAudioSource)
      .Field("DrillerAudioSource", &S::DrillerAudioSource)
      .Field("PressureBrakeAudioSource", &S::PressureBrakeAudioSource)
      .Field("TankEngineAudioSource", &S::TankEngineAudioSource)
      .Field("CowboyWalkAudioSource", &S::CowboyWalkAudioSource)
      .Field("isPressureBrake", &S::isPressureBrake)
      .Op("setAudio", &S::setAudio)
      .Op("setMusic", &S::setMusic)
      .Op("OnSoundValueChanged", &S::OnSoundValueChanged)
      .Op("OnMusicValueChanged", &S::OnMusicValueChanged)
      .Op("TurnOnSounds", &S::TurnOnSounds)
      .Op("TurnOffSounds", &S::TurnOffSounds)
      .Op("TurnOnMusic", &S::TurnOnMusic)
      .Op("TurnOffMusic", &S::TurnOffMusic)
      .Op("MuteSounds", &S::MuteSounds)
      .Op("MuteMusicSounds", &S::MuteMusicSounds)
      .Op("MuteSound", &S::MuteSound)
      .Op("SetAchievementSound", &S::SetAchievementSound)
      .Op("SetLevelCompleteSound", &S::SetLevelCompleteSound)
      .Op("SetLevelFailSound", &S::SetLevelFailSound)
      .Op("SetTimesUpSound", &S::SetTimesUpSound)
      .Op("PlayBottleBreakSound", &S::PlayBottleBreakSound)
      .Op("PlayPlayerDieSound", &S::PlayPlayerDieSound)
      .Op("SetHandBrakeSound", &S::SetHandBrakeSound)
      .Op("PlayCraneOperateSound", &S::PlayCraneOperateSound)
      .Op("PlayTreeCuttingSound", &S::PlayTreeCuttingSound)
      .Op("PlayDrillingSound", &S::PlayDrillingSound)
      .Op("PlayTankEngineSound", &S::PlayTankEngineSound)
      .Op("PlayCowboyWalkSound", &S::PlayCowboyWalkSound)
      .Op("playOneShot", &S::playOneShot)
      .Op("SetObjectActive", &S::SetObjectActive);
  // Both operations take no arguments, so the clip to roar with has to come from the
  // GorillaRoaring field.
  registry.Register<AnimationSound>("AnimationSound")
      .Field("GorillaRoaring", &AnimationSound::GorillaRoaring)
      .Op("SoundPlay", &AnimationSound::SoundPlay)
      .Op("SoundOff", &AnimationSound::SoundOff);
}

}  // namespace game
