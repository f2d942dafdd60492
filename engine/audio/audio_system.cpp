#include "engine/audio/audio_system.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace engine {

void AudioSystem::Step(float unscaledDeltaTime) {
  if (paused_ || !(unscaledDeltaTime > 0.0f)) return;
  // A listener may start, stop, enable or disable sources while the step runs: each turn finds
  // the next awake source after the last one visited. Sources joined during the step wait for
  // the next one.
  const uint64_t joinedBefore = nextOrder_;
  const auto after = [&](uint64_t order) {
    return std::upper_bound(awake_.begin(), awake_.end(), order,
                            [](uint64_t o, const Awake& a) { return o < a.order; });
  };
  uint64_t last = 0;
  while (true) {
    const auto it = after(last);
    if (it == awake_.end() || it->order >= joinedBefore) break;
    last = it->order;
    const Handle<AudioSource> h = it->source;
    AudioSource* s = h.Get();
    if (s != nullptr && s->isActiveAndEnabled()) s->Advance(unscaledDeltaTime);
    // A source that no longer sounds leaves the awake ones until it starts again.
    s = h.Get();
    if (s != nullptr && s->Sounding()) continue;
    const auto at = std::lower_bound(awake_.begin(), awake_.end(), last,
                                     [](const Awake& a, uint64_t o) { return a.order < o; });
    if (at == awake_.end() || at->order != last) continue;  // it left during the step
    if (s != nullptr) s->awake_ = false;
    awake_.erase(at);
  }
}

void AudioSystem::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

AudioSystem::ClipCounts AudioSystem::Counts(std::string_view clipName) const {
  auto it = counts_.find(clipName);
  return it != counts_.end() ? it->second : ClipCounts{};
}

void AudioSystem::Join(AudioSource& source) {
  const Handle<AudioSource> h(source);
  if (std::find(sources_.begin(), sources_.end(), h) == sources_.end()) sources_.push_back(h);
  if (source.joinOrder_ != 0) return;
  source.joinOrder_ = nextOrder_++;
  if (source.Sounding()) Insert(source);
}

void AudioSystem::Leave(AudioSource& source) {
  const Handle<AudioSource> h(source);
  std::erase_if(sources_, [&](const Handle<AudioSource>& e) { return e == h; });
  const uint64_t order = std::exchange(source.joinOrder_, 0);
  if (order == 0) return;
  std::erase_if(awake_, [&](const Awake& a) { return a.order == order; });
  source.awake_ = false;
}

void AudioSystem::Wake(AudioSource& source) {
  if (source.joinOrder_ != 0 && !source.awake_) Insert(source);
}

void AudioSystem::Insert(AudioSource& source) {
  source.awake_ = true;
  const uint64_t order = source.joinOrder_;
  awake_.insert(std::upper_bound(awake_.begin(), awake_.end(), order,
                                 [](uint64_t o, const Awake& a) { return o < a.order; }),
                Awake{Handle<AudioSource>(source), order});
}

void AudioSystem::Record(const AudioSource& source, std::string_view what, const AudioClip& clip) {
  if (what == "Play" || what == "PlayOneShot") {
    auto it = counts_.find(clip.name);
    if (it == counts_.end()) it = counts_.emplace(clip.name, ClipCounts{}).first;
    (what == "Play" ? it->second.plays : it->second.oneShots) += 1;
  }
  if (listener_) listener_(source, what, clip);
  Trace& trace = source.engine().trace();
  if (!trace.enabled()) return;
  const std::string_view change = what == "Play" ? "play" : what == "Stop" ? "stop" : "oneshot";
  trace.Record("audio",
               {{"path", source.gameObject().Path()},
                {"clip", clip.name.empty() ? Trace::Fields(nullptr) : Trace::Fields(clip.name)},
                {"change", change}});
}

void AudioSystem::RecordChange(const AudioSource& source, std::string_view change,
                               nlohmann::json value) {
  Trace& trace = source.engine().trace();
  if (!trace.enabled()) return;
  const AssetRef<AudioClip>& clip = source.clip;
  trace.Record("audio", {{"path", source.gameObject().Path()},
                         {"clip", clip ? Trace::Fields(clip->name) : Trace::Fields(nullptr)},
                         {"change", change},
                         {"value", std::move(value)}});
}

void AudioSystem::OnFramePoint(FramePoint, Engine& engine) {
  Step(engine.time().unscaledDeltaTime);
}

}  // namespace engine
