/*
 * Plays one named clip at a time by moving a clock forward. Play picks an index into `clips` and
 * zeroes the time; Advance adds each step's time and wraps or stops at the clip's end. Enabling
 * joins the engine's AnimationSystem and disabling leaves it without touching the clip or its
 * time, so playback resumes where it was.
 */
#include "engine/animation/animation.h"

#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// A clip ends when its time is within this of its length: frame times do not add up exactly.
constexpr double kEndTolerance = 1e-6;
}  // namespace

std::optional<std::string> RecordLayout<AnimationClip>::Validate(const nlohmann::json& j) {
  if (j.at("name").get<std::string>().empty()) return "\"name\": empty name";
  auto it = j.find("length");
  if (it != j.end() && it->get<double>() < 0.0) return "\"length\": must not be negative";
  return std::nullopt;
}

// Copies the scene data only. The copy starts stopped and outside the system, and can still play
// its default clip on its own first enable.
Animation::Animation(const Animation& other)
    : Component(other),
      clips(other.clips),
      clip(other.clip),
      playAutomatically(other.playAutomatically) {}

Animation::~Animation() {
  // Gone without a disable step (a scene torn down wholesale): the system lets go of it.
  if (membership_ != 0) engine().State<AnimationSystem>().Forget(*this);
}

void Animation::OnEnable() {
  engine().State<AnimationSystem>().Join(*this);
  if (enabledOnce_) return;
  enabledOnce_ = true;
  if (playAutomatically && !clip.empty()) Play();
}

void Animation::OnDisable() {
  engine().State<AnimationSystem>().Leave(*this);
}

void Animation::Play() {
  if (clip.empty()) {
    Debug::LogWarning("Animation on '" + gameObject().Path() + "' has no default clip to play.");
    return;
  }
  Play(clip);
}

void Animation::Play(const std::string& name) {
  const int i = ClipIndex(name);
  if (i < 0) {
    Debug::LogWarning("The animation state " + name + " could not be played because it couldn't " +
                      "be found on '" + gameObject().Path() + "'.");
    return;
  }
  // To restart a clip that is already playing, call Stop first.
  if (i == playing_) return;
  playing_ = i;
  time_ = 0.0;
}

void Animation::CrossFade(const std::string& name, float) {
  Play(name);
}

void Animation::Stop() {
  playing_ = -1;
  time_ = 0.0;
}

void Animation::Stop(const std::string& name) {
  if (IsPlaying(name)) Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ >= 0 && clips[static_cast<std::size_t>(playing_)].name == name;
}

std::string_view Animation::playingClip() const {
  return playing_ >= 0 ? std::string_view(clips[static_cast<std::size_t>(playing_)].name)
                       : std::string_view();
}

int Animation::ClipIndex(std::string_view name) const {
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Animation::Advance(float deltaTime) {
  // Written as a negated test so that a NaN delta is turned away too; added to time_, it would
  // stay there.
  if (playing_ < 0 || !(deltaTime > 0.0f)) return;
  if (static_cast<std::size_t>(playing_) >= clips.size()) {  // the clip list was replaced
    Stop();
    return;
  }
  const AnimationClip& c = clips[static_cast<std::size_t>(playing_)];
  time_ += deltaTime;
  const double length = c.length;
  if (time_ + kEndTolerance < length) return;
  // A zero length stops even a looping clip, as fmod by zero gives NaN.
  if (c.loop && length > 0.0) {
    time_ = std::fmod(time_, length);
    // With length 1, a time of 1.2 wraps to 0.2, but 0.9999995 already counts as the end and fmod
    // leaves it unchanged, so it is set to 0 here.
    if (time_ + kEndTolerance >= length) time_ = 0.0;
  } else {
    Stop();
  }
}

}  // namespace engine
