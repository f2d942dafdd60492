/*
 * Turns reads and writes of the listener's pause and volume into calls on the current engine's
 * AudioSystem; the proxies hold no value themselves.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {

AudioListener::PauseFlag& AudioListener::PauseFlag::operator=(bool paused) {
  Engine::Current().State<AudioSystem>().SetPaused(paused);
  return *this;
}

AudioListener::PauseFlag::operator bool() const {
  return Engine::Current().State<AudioSystem>().paused();
}

// SetVolume clamps, so writing 1.5 reads back as 1.
AudioListener::VolumeLevel& AudioListener::VolumeLevel::operator=(float volume) {
  Engine::Current().State<AudioSystem>().SetVolume(volume);
  return *this;
}

AudioListener::VolumeLevel::operator float() const {
  return Engine::Current().State<AudioSystem>().volume();
}

}  // namespace engine
