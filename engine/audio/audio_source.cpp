/*
 * Keeps the playback state of one source: a main voice that is stopped, waiting or playing, and a
 * list of one-shots beside it. The play methods set that state and then wake the source in
 * AudioSystem, whose step calls Advance to move positions on and drop what has ended. Starts and
 * explicit stops are reported through AudioSystem::Record, while a clip that simply runs out is
 * not.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/trace_number.h"

namespace engine {

namespace {

// A clip ends when its position is within this of its length: frame times do not add up
// exactly.
constexpr double kEndTolerance = 1e-6;

const AudioClip& NoClip() {
  static const AudioClip none{};
  return none;
}

}  // namespace

// Copies the scene settings only. The copy starts silent and not joined; a copied join order would
// make AudioSystem::Join take it for a member already.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      mute(other.mute),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      spatialBlend(other.spatialBlend) {}

void AudioSource::OnEnable() {
  engine().State<AudioSystem>().Join(*this);
  if (enabledOnce_) return;
  // Spent on the first enable even when there is no clip yet, so neither a later enable nor a clip
  // assigned afterwards starts playback by itself.
  enabledOnce_ = true;
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  if (Sounding()) Stop();
  engine().State<AudioSystem>().Leave(*this);
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Debug::LogWarning(std::string("Can not play a disabled audio source (") + what + " on '" +
                    gameObject().Path() + "').");
  return false;
}

// Needs playingClip_ set. The voice is already playing when Record tells the listener, so a
// listener that stops the source here has the last word.
void AudioSource::StartMain(double position) {
  voice_ = Voice::Playing;
  position_ = position;
  AudioSystem& system = engine().State<AudioSystem>();
  system.Wake(*this);
  system.Record(*this, "Play", *playingClip_);
}

void AudioSource::Play() {
  if (!clip || !CanPlay("Play")) return;
  paused_ = false;
  // Keeps hold of the clip being played, so assigning another to `clip` takes effect at the next
  // start.
  playingClip_ = clip;
  StartMain(0.0);
}

void AudioSource::PlayDelayed(float delaySeconds) {
  // Written as a negation so that NaN, like zero or a negative delay, plays at once.
  if (!(delaySeconds > 0.0f)) {
    Play();
    return;
  }
  if (!clip || !CanPlay("PlayDelayed")) return;
  paused_ = false;
  playingClip_ = clip;
  voice_ = Voice::Waiting;
  position_ = 0.0;
  delay_ = delaySeconds;
  engine().State<AudioSystem>().Wake(*this);
}

void AudioSource::Halt() {
  voice_ = Voice::Stopped;
  position_ = 0.0;
  delay_ = 0.0;
  playingClip_.reset();
}

void AudioSource::Stop() {
  const bool wasSounding = Sounding();
  // Taken before Halt lets go of playingClip_, so that the record can still name the clip.
  const AssetRef<AudioClip> what = playingClip_ ? playingClip_ : clip;
  Halt();
  oneShots_.clear();
  paused_ = false;
  if (wasSounding) {
    engine().State<AudioSystem>().Record(*this, "Stop", what ? *what : NoClip());
  }
}

void AudioSource::Pause() {
  if (Sounding()) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::PlayOneShot(AssetRef<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    Debug::LogWarning("PlayOneShot was called with no audio clip on '" + gameObject().Path() +
                      "'.");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  // The reference outlives the move below: moving the shared pointer leaves the clip where it is.
  const AudioClip& c = *oneShot;
  oneShots_.push_back({std::move(oneShot), volumeScale, 0.0});
  AudioSystem& system = engine().State<AudioSystem>();
  system.Wake(*this);
  system.Record(*this, "PlayOneShot", c);
}

void AudioSource::SetMute(bool value) {
  if (value == mute) return;
  mute = value;
  engine().State<AudioSystem>().RecordChange(*this, "mute", value);
}

void AudioSource::SetVolume(float value) {
  if (value == volume) return;
  volume = value;
  engine().State<AudioSystem>().RecordChange(*this, "volume", TraceFloat(value));
}

void AudioSource::SetPitch(float value) {
  if (value == pitch) return;
  pitch = value;
  engine().State<AudioSystem>().RecordChange(*this, "pitch", TraceFloat(value));
}

bool AudioSource::isPlaying() const {
  return !paused_ && Sounding();
}

void AudioSource::SetTime(float seconds) {
  // Without a clip the length is 0, which clamps the position to 0.
  const AssetRef<AudioClip>& c = playingClip_ ? playingClip_ : clip;
  const double length = c ? c->length : 0.0;
  position_ = std::clamp(static_cast<double>(seconds), 0.0, length);
}

float AudioSource::effectiveVolume() const {
  if (mute) return 0.0f;
  return std::clamp(volume, 0.0f, 1.0f) * engine().State<AudioSystem>().volume();
}

void AudioSource::Advance(float unscaledDeltaTime) {
  if (paused_ || !(unscaledDeltaTime > 0.0f)) return;
  if (voice_ == Voice::Stopped && oneShots_.empty()) return;  // nothing sounds: nothing moves
  const double dt = unscaledDeltaTime;
  const double advance = dt * std::max(0.0, static_cast<double>(pitch));

  if (voice_ == Voice::Waiting) {
    delay_ -= dt;
    if (delay_ <= kEndTolerance) {
      // The part of the step after the delay ran out already plays.
      const double late = std::max(0.0, -delay_);
      delay_ = 0.0;
      // With 0.1 s of delay left, a step of 0.25 s and pitch 2, the clip starts at 0.15 × 2 = 0.3
      // s.
      StartMain(late * std::max(0.0, static_cast<double>(pitch)));
    }
  } else if (voice_ == Voice::Playing) {
    position_ += advance;
  }
  // Tested anew, not as an else, so a voice started just above is checked against its clip's end
  // in the same step.
  if (voice_ == Voice::Playing) {
    const double length = playingClip_->length;
    if (position_ + kEndTolerance >= length) {
      if (loop && length > 0.0) {
        // A long step may pass several loops: 5.5 s into a 2 s clip becomes 1.5. A remainder
        // within the tolerance of the end counts as the start of the next loop.
        position_ = std::fmod(position_, length);
        if (position_ + kEndTolerance >= length) position_ = 0.0;
      } else if (!loop) {
        // Halt, not Stop: one-shots play on and no "Stop" is recorded.
        Halt();
      }
      // A looping clip without length keeps playing at 0.
    }
  }

  std::erase_if(oneShots_, [&](OneShot& s) {
    s.position += advance;
    return s.position + kEndTolerance >= s.clip->length;
  });
}

}  // namespace engine
