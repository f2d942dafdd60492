#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/handle.h"
#include "engine/meta/assets.h"

namespace engine {

class AudioSource;

// The audio of one engine: the enabled sources, the listener's pause and volume, and a record of
// what played. Reached with Engine::State<AudioSystem>().
class AudioSystem final : public FrameSystem {
 public:
  // --- frame loop
  Points framePoints() const override { return Bit(FramePoint::Audio); }
  void OnFramePoint(FramePoint point, Engine& engine) override;

  struct ClipCounts {
    int plays = 0;     // main-voice starts (Play, and PlayDelayed once its delay ran out)
    int oneShots = 0;  // PlayOneShot calls
    bool operator==(const ClipCounts&) const = default;
  };
  // Told about every Play (when the main voice starts), PlayOneShot and Stop (of a source that
  // was sounding or paused), with the clip concerned.
  using Listener =
      std::function<void(const AudioSource& source, std::string_view what, const AudioClip& clip)>;

  // The frame's audio step, after animation, with the unscaled frame time: sources advance in
  // the order they were enabled. Nothing advances while paused.
  void Step(float unscaledDeltaTime);

  // The listener: while paused every source holds where it is (paused, not stopped: a playing
  // source still reads as playing). Volume is clamped to 0..1.
  bool paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }
  float volume() const { return volume_; }
  void SetVolume(float volume);

  ClipCounts Counts(std::string_view clipName) const;
  const std::map<std::string, ClipCounts, std::less<>>& counts() const { return counts_; }
  void SetListener(Listener listener) { listener_ = std::move(listener); }

  // --- membership (audio sources call these when enabled and disabled, and Wake when they start
  // to sound)
  void Join(AudioSource& source);
  void Leave(AudioSource& source);
  void Wake(AudioSource& source);
  // --- used by AudioSource
  // Counts and tells the listener; traces an `audio` record: `path`, `clip`, `change` ("play",
  // "stop", "oneshot").
  void Record(const AudioSource& source, std::string_view what, const AudioClip& clip);
  // Traces a setting change: `change` ("mute", "volume", "pitch") and its `value`.
  void RecordChange(const AudioSource& source, std::string_view change, nlohmann::json value);
  std::size_t sourceCount() const { return sources_.size(); }

 private:
  struct Awake {
    Handle<AudioSource> source;
    uint64_t order;  // the source's join order
  };
  // Puts `source` among the awake ones, in join order.
  void Insert(AudioSource& source);

  std::vector<Handle<AudioSource>> sources_;
  // The sources that may sound, by join order; a silent one leaves at its next step. Silent
  // sources have nothing to advance, so the step passes over them without a look.
  std::vector<Awake> awake_;
  uint64_t awakeChanges_ = 0;  // counts insertions into and removals from awake_
  uint64_t nextOrder_ = 1;
  std::map<std::string, ClipCounts, std::less<>> counts_;
  Listener listener_;
  bool paused_ = false;
  float volume_ = 1.0f;
};

}  // namespace engine
