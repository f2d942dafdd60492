#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace engine {
class AudioSource;
class Engine;
}  // namespace engine

namespace view {

// The game's sound through SDL2 audio. The content carries no audio data, so every clip gets a
// short sound generated from its name: music ("music" in the name) a soft looping chord, a click
// ("click") a short tick, anything else a one-shot tone of its own pitch. Each frame the player
// reads every audio source and plays what it plays, at its volume (its mute, the listener's
// volume and the game's sound and music switches included: nothing sounds while muted), pitch
// and loop. When no audio device opens it warns once and stays silent.
class SoundPlayer {
 public:
  SoundPlayer();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  bool open() const { return device_ != 0; }
  // Reads the sources after the engine stepped.
  void Update(engine::Engine& engine);
  // Mixes the next `frames` samples (mono, at rate()) into `out`, as the device's callback does.
  void Render(float* out, int frames) { Mix(out, frames); }
  int rate() const { return rate_; }

 private:
  enum class Kind { Music, Click, Tone };
  struct Voice {
    Kind kind = Kind::Tone;
    float frequency = 440.0f;
    float volume = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    double phase = 0.0;
    double elapsed = 0.0;
    double length = 0.5;
    bool done = false;
  };
  static void Callback(void* self, Uint8* stream, int bytes);
  void Mix(float* out, int frames);
  static Voice Make(const std::string& clip, float length);

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 48000;
  std::mutex mutex_;
  std::map<uint64_t, Voice> main_;             // by source, the main voice
  std::vector<Voice> shots_;                   // one-shots in flight
  std::map<uint64_t, std::size_t> shotCount_;  // the sources' one-shot counts last frame
};

}  // namespace view
