#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/meta/assets.h"
#include "game/sound/sound_config.h"

namespace game {

class SoundManager;

// The sound hub of a scene: applies the two stored volume settings to the scene's sound-effect
// and music sources, picks the gameplay music by level, plays the cue sounds, mutes sound
// effects while paused and the music while a cue plays, and drives the looping machine sounds.
// Every change it makes to a source goes through the source's setters, so it is traced.
class SoundManager : public engine::Component {
 public:
  static constexpr const char* kSoundVolumeKey = "SoundVolume";
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  static constexpr float kPitchStep = 0.01f;  // a winding-down loop loses this much per call

  static engine::Handle<SoundManager>& instance();

  std::vector<SoundConfig> _AudioSources;       // sound effects, scaled by "SoundVolume"
  std::vector<SoundConfig> _MusicAudioSources;  // music, scaled by "MusicVolume"
  engine::Handle<engine::GameObject> SoundsSlider;
  engine::Handle<engine::GameObject> MusicSlider;
  engine::AssetRef<engine::AudioClip> AchievementSound;
  engine::AssetRef<engine::AudioClip> LevelCompleteClip;
  engine::AssetRef<engine::AudioClip> LevelFailClip;
  engine::AssetRef<engine::AudioClip> TimesUpClip;
  engine::AssetRef<engine::AudioClip> BottleBreakClip;
  engine::AssetRef<engine::AudioClip> playerDieClip;
  engine::AssetRef<engine::AudioClip> PressureBrakeClip;
  engine::AssetRef<engine::AudioClip> JungleGPSound;
  engine::AssetRef<engine::AudioClip> CityGPSound;
  engine::Handle<engine::AudioSource> SoundAudioSource;  // where cues play
  engine::Handle<engine::AudioSource> MusicAudioSource;  // the gameplay music player
  engine::Handle<engine::AudioSource> CraneOperatingAudioSource;
  engine::Handle<engine::AudioSource> TreeCuttingAudioSource;
  engine::Handle<engine::AudioSource> DrillerAudioSource;
  engine::Handle<engine::AudioSource> PressureBrakeAudioSource;
  engine::Handle<engine::AudioSource> TankEngineAudioSource;
  engine::Handle<engine::AudioSource> CowboyWalkAudioSource;
  bool isPressureBrake = false;

  // Registers this one unless a live sound hub is registered already.
  void Awake() override;
  // Music by level, the volume keys created at 1.0, the volumes applied, the sliders set.
  void Start() override;

  void setAudio();
  void setMusic();
  void OnSoundValueChanged();
  void OnMusicValueChanged();
  void TurnOnSounds();
  void TurnOffSounds();
  void TurnOnMusic();
  void TurnOffMusic();
  void MuteSounds(bool shouldMute);
  void MuteMusicSounds(bool shouldMute);
  // `_source` gets `shouldMute`, every other sound-effect source the opposite.
  void MuteSound(engine::Handle<engine::GameObject> _source, bool shouldMute);

  void SetAchievementSound();
  void SetLevelCompleteSound();
  void SetLevelFailSound();
  void SetTimesUpSound();
  void PlayBottleBreakSound();
  void PlayPlayerDieSound();
  void SetHandBrakeSound();

  void PlaySound(engine::Handle<engine::AudioSource> _source, bool shouldPlay);
  void PlayCraneOperateSound(bool shouldPlay);
  void PlayTreeCuttingSound(bool shouldPlay);
  void PlayDrillingSound(bool shouldPlay);
  // With `shouldPlay` the loop takes `pitch`; without, its pitch winds down by kPitchStep while
  // it keeps playing.
  void PlayTankEngineSound(bool shouldPlay, float pitch);
  void PlayCowboyWalkSound(bool shouldPlay, float pitch);
  // A one-shot of the clip named `_clip` on the audio source of the object `_audioSource`.
  void playOneShot(engine::Handle<engine::GameObject> _audioSource, const std::string& _clip);
  void SetObjectActive(engine::Handle<engine::GameObject> m_object, bool shouldSetActive);

 private:
  void Cue(const engine::AssetRef<engine::AudioClip>& clip, bool muteMusic);
  void PitchLoop(const engine::Handle<engine::AudioSource>& source, bool shouldPlay, float pitch);
  // Stores a slider's value under `key`; a scene without that slider changes nothing.
  void StoreSlider(const engine::Handle<engine::GameObject>& slider, const char* key);
  void SetSlider(const engine::Handle<engine::GameObject>& slider, float value);
};

}  // namespace game
