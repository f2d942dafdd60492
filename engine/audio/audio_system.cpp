/*
 * Steps the audio sources of one engine and reports what they play. Sources join when enabled and
 * leave when disabled; those that start to sound are also put in the awake list, which Step walks
 * in join order. Source callbacks can change that list in the middle of a walk, so changes are
 * counted and the walk finds its place again. Reports go to the play counts, the listener and the
 * trace.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace engine {

void AudioSystem::Step(float unscaledDeltaTime) {
  if (paused_ || !(unscaledDeltaTime > 0.0f)) return;
  // A listener may start, stop, enable or disable sources while the step runs: after a turn that
  // changed the awake list, the walk finds its place again by join order. Sources joined during
  // the step wait for the next one.
  const uint64_t joinedBefore = nextOrder_;
  std::size_t i = 0;
  while (i < awake_.size() && awake_[i].order < joinedBefore) {
    // Copied, because Advance may lead to an insertion that reallocates awake_.
    const Awake turn = awake_[i];
    const uint64_t changes = awakeChanges_;
    AudioSource* s = turn.source.Get();
    if (s != nullptr && s->isActiveAndEnabled()) s->Advance(unscaledDeltaTime);
    // Fetched again, since the source may have been destroyed during its own turn.
    s = turn.source.Get();
    if (awakeChanges_ != changes) {
      // With orders 1, 3 and 5, if 3 leaves during its turn the search lands on 5, which is then
      // taken without moving on.
      i = static_cast<std::size_t>(
          std::lower_bound(awake_.begin(), awake_.end(), turn.order,
                           [](const Awake& a, uint64_t o) { return a.order < o; }) -
          awake_.begin());
      if (i == awake_.size() || awake_[i].order != turn.order) continue;  // it left
    }
    if (s != nullptr && s->Sounding()) {
      ++i;
      continue;
    }
    // A source that no longer sounds leaves the awake ones until it starts again.
    if (s != nullptr) s->awake_ = false;
    awake_.erase(awake_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void AudioSystem::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

// A clip that was never played gives zero counts and adds no entry.
AudioSystem::ClipCounts AudioSystem::Counts(std::string_view clipName) const {
  auto it = counts_.find(clipName);
  return it != counts_.end() ? it->second : ClipCounts{};
}

void AudioSystem::Join(AudioSource& source) {
  const Handle<AudioSource> h(source);
  if (std::find(sources_.begin(), sources_.end(), h) == sources_.end()) sources_.push_back(h);
  // Orders begin at 1, so 0 can mean "not joined". Joining twice keeps the first order.
  if (source.joinOrder_ != 0) return;
  source.joinOrder_ = nextOrder_++;
  if (source.Sounding()) Insert(source);
}

void AudioSystem::Leave(AudioSource& source) {
  const Handle<AudioSource> h(source);
  std::erase_if(sources_, [&](const Handle<AudioSource>& e) { return e == h; });
  // Clears the order on the source, so a later Join gives it a new one at the end of the line.
  const uint64_t order = std::exchange(source.joinOrder_, 0);
  if (order == 0) return;
  if (std::erase_if(awake_, [&](const Awake& a) { return a.order == order; }) > 0) ++awakeChanges_;
  source.awake_ = false;
}

// Does nothing for a source that has not joined; Join itself inserts one that is sounding by then.
void AudioSystem::Wake(AudioSource& source) {
  if (source.joinOrder_ != 0 && !source.awake_) Insert(source);
}

// The caller makes sure the source has joined and is not awake yet. With orders 1, 4 and 7
// present, 5 goes in before 7.
void AudioSystem::Insert(AudioSource& source) {
  source.awake_ = true;
  ++awakeChanges_;
  const uint64_t order = source.joinOrder_;
  awake_.insert(std::upper_bound(awake_.begin(), awake_.end(), order,
                                 [](uint64_t o, const Awake& a) { return o < a.order; }),
                Awake{Handle<AudioSource>(source), order});
}

void AudioSystem::Record(const AudioSource& source, std::string_view what, const AudioClip& clip) {
  // Stops are not counted, only passed on to the listener and the trace.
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
  // Names the clip set on the source, which may differ from the one still playing.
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
