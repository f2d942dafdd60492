/*
 * Scales the scene's audio sources by two stored settings, and starts, stops or mutes them on
 * request. A volume change travels from slider to preferences to sources: a handler stores the
 * slider's value, then setAudio or setMusic reads it back and applies it. Muting is a separate
 * switch that leaves the volumes alone. A missing source, slider or clip is passed over, with a
 * warning only from playOneShot, so a scene can fill in just the handles it uses.
 */
#include "game/sound/sound_manager.h"

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/launch_instance.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/slider.h"
#include "game/common/prefs_value.h"
#include "game/scene/scene_controller.h"

namespace game {

namespace {

constexpr float kFullVolume = 1.0f;

// Levels 7, 8 and 9 get JungleGPSound; other numbers, including the 0 that Start uses without a
// navigator, get CityGPSound.
bool JungleLevel(int level) {
  return level == 7 || level == 8 || level == 9;
}

// Each source keeps its own ceiling: a setting of 0.5 on a maxVolume of 0.8 gives 0.4. The product
// starts from maxVolume, not from the present volume, so repeated calls do not compound.
void ApplyVolume(const std::vector<SoundConfig>& sources, float setting) {
  for (const SoundConfig& c : sources) {
    if (c.m_AudioSource) c.m_AudioSource->SetVolume(setting * c.maxVolume);
  }
}

void Mute(const std::vector<SoundConfig>& sources, bool shouldMute) {
  for (const SoundConfig& c : sources) {
    if (c.m_AudioSource) c.m_AudioSource->SetMute(shouldMute);
  }
}

}  // namespace

engine::Handle<SoundManager>& SoundManager::instance() {
  return engine::LaunchInstance<SoundManager>();
}

void SoundManager::Awake() {
  if (!instance()) instance() = engine::Handle<SoundManager>(this);
}

void SoundManager::Start() {
  if (MusicAudioSource) {
    const auto& navigator = SceneController::instance();
    const int level = navigator ? navigator->currentLevel : 0;
    MusicAudioSource->clip = JungleLevel(level) ? JungleGPSound : CityGPSound;
    MusicAudioSource->Play();
  }
  auto& prefs = engine().prefs();
  // Only absent keys are written, so a stored 0 from a player who turned the sound off survives
  // the next start.
  if (!prefs.HasKey(kSoundVolumeKey)) prefs.SetFloat(kSoundVolumeKey, kFullVolume);
  if (!prefs.HasKey(kMusicVolumeKey)) prefs.SetFloat(kMusicVolumeKey, kFullVolume);
  setAudio();
  setMusic();
  SetSlider(SoundsSlider, ReadFloatPref(kSoundVolumeKey, kFullVolume));
  SetSlider(MusicSlider, ReadFloatPref(kMusicVolumeKey, kFullVolume));
}

void SoundManager::setAudio() {
  ApplyVolume(_AudioSources, ReadFloatPref(kSoundVolumeKey, kFullVolume));
}

void SoundManager::setMusic() {
  ApplyVolume(_MusicAudioSources, ReadFloatPref(kMusicVolumeKey, kFullVolume));
}

void SoundManager::SetSlider(const engine::Handle<engine::GameObject>& slider, float value) {
  if (!slider) return;
  if (auto* s = slider->GetComponent<engine::Slider>()) s->SetValueWithoutNotify(value);
}

void SoundManager::StoreSlider(const engine::Handle<engine::GameObject>& slider, const char* key) {
  if (!slider) return;
  const auto* s = slider->GetComponent<engine::Slider>();
  if (s == nullptr) return;
  engine().prefs().SetFloat(key, s->value());
}

void SoundManager::OnSoundValueChanged() {
  StoreSlider(SoundsSlider, kSoundVolumeKey);
  setAudio();
}

void SoundManager::OnMusicValueChanged() {
  StoreSlider(MusicSlider, kMusicVolumeKey);
  setMusic();
}

// The buttons move the slider without raising its change event, then store and apply once.
void SoundManager::TurnOnSounds() {
  // The slider has to move first, because OnSoundValueChanged stores what it reads from it.
  // Without a slider nothing is stored and the current setting is applied again.
  SetSlider(SoundsSlider, 1.0f);
  OnSoundValueChanged();
}

void SoundManager::TurnOffSounds() {
  SetSlider(SoundsSlider, 0.0f);
  OnSoundValueChanged();
}

void SoundManager::TurnOnMusic() {
  SetSlider(MusicSlider, 1.0f);
  OnMusicValueChanged();
}

void SoundManager::TurnOffMusic() {
  SetSlider(MusicSlider, 0.0f);
  OnMusicValueChanged();
}

void SoundManager::MuteSounds(bool shouldMute) {
  Mute(_AudioSources, shouldMute);
}

void SoundManager::MuteMusicSounds(bool shouldMute) {
  Mute(_MusicAudioSources, shouldMute);
}

// With true, the named object's sources fall silent and the others become audible; with false, the
// named object is the only one heard. A null or unlisted `_source` matches nothing, so all listed
// sources get the opposite of `shouldMute`.
void SoundManager::MuteSound(engine::Handle<engine::GameObject> _source, bool shouldMute) {
  for (const SoundConfig& c : _AudioSources) {
    if (!c.m_AudioSource) continue;
    const bool isIt = _source && &c.m_AudioSource->gameObject() == _source.Get();
    c.m_AudioSource->SetMute(isIt ? shouldMute : !shouldMute);
  }
}

// The music is muted even when the source or clip is absent. Unmuting is left to others, such as
// CameraViewTaskController::Update once the cue has ended.
void SoundManager::Cue(const engine::AssetRef<engine::AudioClip>& clip, bool muteMusic) {
  if (SoundAudioSource && clip) SoundAudioSource->PlayOneShot(clip);
  if (muteMusic) MuteMusicSounds(true);
}

void SoundManager::SetAchievementSound() {
  Cue(AchievementSound, false);
}

void SoundManager::SetLevelCompleteSound() {
  Cue(LevelCompleteClip, true);
}

void SoundManager::SetLevelFailSound() {
  Cue(LevelFailClip, true);
}

void SoundManager::SetTimesUpSound() {
  Cue(TimesUpClip, true);
}

void SoundManager::PlayBottleBreakSound() {
  Cue(BottleBreakClip, false);
}

// Plays on the walking source instead of going through Cue, so it does not need SoundAudioSource
// and leaves the music's mute state alone.
void SoundManager::PlayPlayerDieSound() {
  if (CowboyWalkAudioSource && playerDieClip) CowboyWalkAudioSource->PlayOneShot(playerDieClip);
}

void SoundManager::SetHandBrakeSound() {
  // The isPlaying test keeps repeated calls from piling up one-shots. The hub only reads
  // isPressureBrake, so it has to be set from outside.
  if (!PressureBrakeAudioSource || PressureBrakeAudioSource->isPlaying() || !isPressureBrake) {
    return;
  }
  if (PressureBrakeClip) PressureBrakeAudioSource->PlayOneShot(PressureBrakeClip);
}

void SoundManager::PlaySound(engine::Handle<engine::AudioSource> _source, bool shouldPlay) {
  if (!_source) return;
  // A caller may pass true on every frame: a source that is already playing is left to run instead
  // of being started again.
  if (shouldPlay && _source->isPlaying()) return;
  if (shouldPlay) {
    _source->Play();
  } else {
    _source->Stop();
  }
}

void SoundManager::PlayCraneOperateSound(bool shouldPlay) {
  PlaySound(CraneOperatingAudioSource, shouldPlay);
}

void SoundManager::PlayTreeCuttingSound(bool shouldPlay) {
  PlaySound(TreeCuttingAudioSource, shouldPlay);
}

void SoundManager::PlayDrillingSound(bool shouldPlay) {
  PlaySound(DrillerAudioSource, shouldPlay);
}

// The winding down counts calls, not time: from a pitch of 0.03, three calls without `shouldPlay`
// give 0.02, 0.01 and 0.
void SoundManager::PitchLoop(const engine::Handle<engine::AudioSource>& source, bool shouldPlay,
                             float pitch) {
  if (!source) return;
  if (shouldPlay) {
    source->SetPitch(pitch);
  } else if (source->pitch > 0.0f) {
    // Steps of 0.01 do not add up exactly in floats: the last step lands on 0, not just off it.
    const float lower = source->pitch - kPitchStep;
    // Anything under half a step, 0.005, becomes 0, which also keeps the pitch from going
    // negative.
    source->SetPitch(lower < kPitchStep * 0.5f ? 0.0f : lower);
  }
  // True is passed in both cases: a loop that winds down is slowed, not stopped.
  PlaySound(source, true);
}

void SoundManager::PlayTankEngineSound(bool shouldPlay, float pitch) {
  PitchLoop(TankEngineAudioSource, shouldPlay, pitch);
}

void SoundManager::PlayCowboyWalkSound(bool shouldPlay, float pitch) {
  PitchLoop(CowboyWalkAudioSource, shouldPlay, pitch);
}

void SoundManager::playOneShot(engine::Handle<engine::GameObject> _audioSource,
                               const std::string& _clip) {
  engine::AudioSource* source =
      _audioSource ? _audioSource->GetComponent<engine::AudioSource>() : nullptr;
  engine::AssetRef<engine::AudioClip> clip = engine().content().Clip(_clip);
  if (source == nullptr || !clip) {
    engine::Debug::LogWarning("SoundManager.playOneShot: no audio source or no clip \"" + _clip +
                              "\"");
    return;
  }
  source->PlayOneShot(std::move(clip));
}

void SoundManager::SetObjectActive(engine::Handle<engine::GameObject> m_object,
                                   bool shouldSetActive) {
  if (m_object) m_object->SetActive(shouldSetActive);
}

}  // namespace game
