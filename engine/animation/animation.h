#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/component.h"
#include "engine/meta/record_codec.h"

namespace engine {

// A clip of a plain Animation component: `length` seconds at speed 1.
struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
};

template <>
struct RecordLayout<AnimationClip> {
  static constexpr std::string_view name = "animation clip";
  static constexpr auto keys =
      std::make_tuple(Key("name", &AnimationClip::name, true),
                      Key("length", &AnimationClip::length), Key("loop", &AnimationClip::loop));
  static std::optional<std::string> Validate(const nlohmann::json& j);
};
template <>
struct FieldCodec<AnimationClip> : RecordCodec<AnimationClip> {};

// A plain animation player: one clip at a time, no state machine. Its playing time advances in
// AnimationSystem's step (scaled time) while it is enabled on an active object; a looping clip
// wraps, any other stops (and rewinds) at its end.
class Animation : public Component {
 public:
  Animation() = default;
  Animation(const Animation& other);
  ~Animation() override;

  // --- scene data
  std::vector<AnimationClip> clips;
  std::string clip;               // the default clip
  bool playAutomatically = true;  // play the default clip when first enabled

  void OnEnable() override;
  void OnDisable() override;

  // Plays the default clip / the named one from its start; a clip that already plays goes on.
  // An unknown name logs a warning and changes nothing.
  void Play();
  void Play(const std::string& name);
  // Switches at once, like Play.
  void CrossFade(const std::string& name, float fadeLength = 0.3f);
  // Stops (and rewinds) whatever plays / the named clip when it plays.
  void Stop();
  void Stop(const std::string& name);

  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(std::string_view name) const;
  // The playing clip's name (empty when stopped) and time into it in seconds.
  std::string_view playingClip() const;
  float time() const { return static_cast<float>(time_); }

  // One step of `deltaTime` scaled seconds. Called by AnimationSystem.
  void Advance(float deltaTime);

 private:
  friend class AnimationSystem;

  int ClipIndex(std::string_view name) const;

  uint8_t membership_ = 0;  // AnimationSystem's mark: 0 while it holds no pointer to this

  int playing_ = -1;
  double time_ = 0.0;
  bool enabledOnce_ = false;
};

}  // namespace engine
