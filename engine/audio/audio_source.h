#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/meta/assets.h"

namespace engine {

// A sound player on a scene object. It makes no sound; what it keeps is which clips play and
// how far along they are. Positions advance in AudioSystem's step by unscaled time × pitch (a
// pitch at or below 0 holds them) while the source is enabled on an active object and the
// listener is not paused.
//
// The main voice plays `clip`: a non-looping clip stops (and rewinds) at its end, a looping one
// wraps. One-shots play beside it, overlap each other, never loop and leave `clip` alone.
// isPlaying() is true while the main voice plays (or waits out PlayDelayed) or any one-shot is
// still sounding, and false while the source is paused. Disabling the source stops it.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);

  // --- scene data
  AssetRef<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  bool mute = false;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = true;  // play `clip` when first enabled
  float spatialBlend = 0.0f;

  void OnEnable() override;
  void OnDisable() override;

  // Plays `clip` from its start (also when it already plays, or is paused). Does nothing without
  // a clip; warns on a disabled source.
  void Play();
  // Like Play, after `delaySeconds` of unscaled time; the source counts as playing meanwhile.
  void PlayDelayed(float delaySeconds);
  // Stops the main voice and every one-shot.
  void Stop();
  // Holds everything where it is; isPlaying() reads false until UnPause.
  void Pause();
  void UnPause();
  void PlayOneShot(AssetRef<AudioClip> oneShot, float volumeScale = 1.0f);
  // Setters for components: a change is traced as an `audio` record (see AudioSystem).
  void SetMute(bool value);
  void SetVolume(float value);
  void SetPitch(float value);

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Playback position of the main voice in seconds; setting it is clamped to the clip.
  float time() const { return static_cast<float>(position_); }
  void SetTime(float seconds);
  std::size_t oneShotCount() const { return oneShots_.size(); }
  // What the source is heard at: 0 when muted, else volume (clamped) × the listener's volume.
  float effectiveVolume() const;

  // One step of `unscaledDeltaTime` seconds. Called by AudioSystem.
  void Advance(float unscaledDeltaTime);

 private:
  friend class AudioSystem;
  enum class Voice { Stopped, Waiting, Playing };
  struct OneShot {
    AssetRef<AudioClip> clip;
    float volumeScale;
    double position;
  };

  bool CanPlay(const char* what) const;
  void StartMain(double position);
  bool Sounding() const { return voice_ != Voice::Stopped || !oneShots_.empty(); }
  void Halt();

  Voice voice_ = Voice::Stopped;
  bool paused_ = false;
  double position_ = 0.0;
  double delay_ = 0.0;
  AssetRef<AudioClip> playingClip_;  // the clip the main voice plays (or waits to)
  std::vector<OneShot> oneShots_;
  bool enabledOnce_ = false;
  uint64_t joinOrder_ = 0;  // while joined to the audio system: when it joined; 0 otherwise
  bool awake_ = false;      // among the system's sources that may sound
};

}  // namespace engine
