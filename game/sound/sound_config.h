#pragma once

#include <string_view>
#include <tuple>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/meta/record_codec.h"

namespace game {

// A sound source and its volume at the full volume setting.
struct SoundConfig {
  engine::Handle<engine::AudioSource> m_AudioSource;
  float maxVolume = 1.0f;
};

}  // namespace game

// Scene data: {"m_AudioSource": "Sounds/Music", "maxVolume": 0.8}.
template <>
struct engine::RecordLayout<game::SoundConfig> {
  static constexpr std::string_view name = "sound config";
  static constexpr auto keys =
      std::make_tuple(engine::Key("m_AudioSource", &game::SoundConfig::m_AudioSource, true),
                      engine::Key("maxVolume", &game::SoundConfig::maxVolume));
};

template <>
struct engine::FieldCodec<game::SoundConfig> : engine::RecordCodec<game::SoundConfig> {};
