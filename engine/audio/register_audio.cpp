/*
 * Makes the audio components known to the registry under the names that scene data and bindings
 * use. Renaming a string here breaks the content that mentions it.
 */
#include "engine/audio/register_audio.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/meta/registry.h"

namespace engine {

void RegisterAudioComponents(Registry& registry) {
  registry.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("mute", &AudioSource::mute)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Op("Play", &AudioSource::Play)
      .Op("PlayDelayed", &AudioSource::PlayDelayed)
      .Op("Stop", &AudioSource::Stop)
      .Op("Pause", &AudioSource::Pause)
      .Op("UnPause", &AudioSource::UnPause)
      .Op("SetMute", &AudioSource::SetMute)
      .Op("SetVolume", &AudioSource::SetVolume)
      .Op("SetPitch", &AudioSource::SetPitch);

  // Has no fields or operations: pause and volume are static and belong to the engine's
  // AudioSystem, not to a component in a scene.
  registry.Register<AudioListener>("AudioListener");
}

}  // namespace engine
