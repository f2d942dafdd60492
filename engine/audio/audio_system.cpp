#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/walk_copy.h"

namespace engine {

void AudioSystem::Step(float unscaledDeltaTime) {
  if (paused_ || !(unscaledDeltaTime > 0.0f)) return;
  // A listener may start or stop sources: walk a copy.
  WalkCopy(sources_, walk_, [&](const Handle<AudioSource>& h) {
    AudioSource* s = h.Get();
    if (s != nullptr && s->isActiveAndEnabled()) s->Advance(unscaledDeltaTime);
  });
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
}

void AudioSystem::Leave(AudioSource& source) {
  const Handle<AudioSource> h(source);
  std::erase_if(sources_, [&](const Handle<AudioSource>& e) { return e == h; });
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
