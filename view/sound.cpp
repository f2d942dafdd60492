/*
 * Turns the state of the engine's audio sources into generated mono samples. Update runs on the
 * caller's thread and rebuilds the list of main voices, adding one-shots as the sources' counts
 * rise. SDL's audio thread enters through Callback and Mix, which advances the voices and sums
 * them. The mutex guards the handover between the two, and a device_ of 0 turns Update into a
 * no-op.
 */
#include "view/sound.h"

#include <cmath>
#include <functional>
#include <iostream>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace view {

namespace {

// The address stands for the source, so a key means something only while that object lives.
uint64_t Key(const engine::AudioSource& s) {
  return reinterpret_cast<uint64_t>(&s);
}

}  // namespace

SoundPlayer::SoundPlayer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "onslaught window: warning: no audio (" << SDL_GetError() << "); playing silent\n";
    return;
  }
  SDL_AudioSpec want{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SoundPlayer::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // With no changes allowed, SDL converts to the hardware's format itself, so Mix can count on
  // mono float samples.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    std::cerr << "onslaught window: warning: no audio device (" << SDL_GetError()
              << "); playing silent\n";
    // The destructor skips its cleanup when device_ is 0, so the subsystem is released here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_ = have.freq;
  // A device opens paused; it starts only once rate_ is set, because Mix divides by it.
  SDL_PauseAudioDevice(device_, 0);
}

SoundPlayer::~SoundPlayer() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

SoundPlayer::Voice SoundPlayer::Make(const std::string& clip, float length) {
  Voice v;
  if (clip.find("music") != std::string::npos) {
    v.kind = Kind::Music;
    v.frequency = 220.0f;
  } else if (clip.find("click") != std::string::npos) {
    v.kind = Kind::Click;
    v.frequency = 1800.0f;
  } else {
    // A pitch from 300 to 899 Hz, the same for equal names within a run.
    v.frequency = 300.0f + static_cast<float>(std::hash<std::string>{}(clip) % 600);
  }
  // The lower bound keeps t / length finite in Mix; a 10 second clip that is not music is cut to
  // 1.5.
  v.length = std::clamp(static_cast<double>(length), 0.05, v.kind == Kind::Music ? 1e9 : 1.5);
  return v;
}

void SoundPlayer::Update(engine::Engine& engine) {
  if (device_ == 0) return;
  engine::Engine::Scope scope(engine);
  std::map<uint64_t, Voice> next;
  std::vector<Voice> fresh;
  std::map<uint64_t, std::size_t> counts;
  for (engine::AudioSource* s : engine.FindObjectsOfType<engine::AudioSource>()) {
    const uint64_t key = Key(*s);
    const float volume = s->effectiveVolume();
    const std::size_t shots = s->oneShotCount();
    counts[key] = shots;
    const auto before = shotCount_.find(key);
    // A rise since the last frame adds one voice, however large: from 2 to 5 still gives one.
    if (shots > (before == shotCount_.end() ? 0 : before->second) && volume > 0.0f) {
      Voice v = Make("shot", 0.25f);
      v.volume = volume * 0.5f;
      fresh.push_back(v);
    }
    // A source skipped here is missing from next, which ends its main voice at the swap below.
    if (!s->isActiveAndEnabled() || !s->isPlaying() || !s->clip) continue;
    const auto it = main_.find(key);
    Voice v = it != main_.end() ? it->second : Make(s->clip->name, s->clip->length);
    v.volume = volume;
    v.pitch = std::max(0.0f, s->pitch);
    v.loop = s->loop;
    next[key] = v;
  }
  std::lock_guard lock(mutex_);
  // Keep the phases the mixer reached for voices that go on.
  for (auto& [key, v] : next) {
    if (const auto it = main_.find(key); it != main_.end()) {
      v.phase = it->second.phase;
      v.elapsed = it->second.elapsed;
      // A finished sound stays finished while its source still reports playing, instead of
      // starting over.
      v.done = it->second.done;
    }
  }
  main_ = std::move(next);
  shots_.insert(shots_.end(), fresh.begin(), fresh.end());
  shotCount_ = std::move(counts);
}

void SoundPlayer::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<SoundPlayer*>(self)->Mix(reinterpret_cast<float*>(stream),
                                       bytes / static_cast<int>(sizeof(float)));
}

void SoundPlayer::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  std::lock_guard lock(mutex_);
  const double dt = 1.0 / rate_;
  const double tau = 2.0 * std::numbers::pi;
  auto play = [&](Voice& v) {
    // A voice at zero volume or pitch does not advance, so it resumes where it stopped.
    if (v.done || v.volume <= 0.0f || v.pitch <= 0.0f) return;
    for (int i = 0; i < frames; ++i) {
      const double t = v.elapsed;
      double s = 0.0;
      switch (v.kind) {
        case Kind::Music: {
          // A chord that moves every two seconds, soft.
          static constexpr double kRoots[] = {1.0, 1.25, 0.75, 1.125};
          // At t = 5 the index is 2, so the root is 0.75 * 220 = 165 Hz.
          const double root = kRoots[static_cast<int>(t / 2.0) % 4] * v.frequency;
          s = 0.08 *
              (std::sin(tau * root * t * v.pitch) + std::sin(tau * root * 1.5 * t * v.pitch));
          break;
        }
        case Kind::Click:
          // A 30 ms tick with a linear fade: at 15 ms its amplitude is down from 0.5 to 0.25.
          s = t < 0.03 ? 0.5 * std::sin(tau * v.frequency * t) * (1.0 - t / 0.03) : 0.0;
          break;
        case Kind::Tone: {
          const double env = std::max(0.0, 1.0 - t / v.length);
          s = 0.25 * env * std::sin(v.phase);
          // The phase is summed step by step because the frequency falls by 30% over the length,
          // from 300 to 210 Hz say; summing keeps the wave unbroken.
          v.phase += tau * v.frequency * v.pitch * (1.0 - 0.3 * t / v.length) * dt;
          break;
        }
      }
      out[i] += static_cast<float>(s * v.volume);
      v.elapsed += dt * (v.kind == Kind::Tone ? 1.0 : 1.0);
      if (v.elapsed >= v.length) {
        if (v.loop && v.kind != Kind::Music) {
          v.elapsed = 0.0;
        } else if (v.kind != Kind::Music) {
          v.done = true;
          break;
        }
      }
    }
  };
  for (auto& [key, v] : main_) play(v);
  for (Voice& v : shots_) play(v);
  // Main voices are left in place when done; Update drops them.
  std::erase_if(shots_, [](const Voice& v) { return v.done; });
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace view
