#pragma once

#include "engine/core/component.h"

namespace engine {

// The ears of the scene. The component itself does nothing (scenes place one on the camera);
// its static members read and write the listener state of the engine running on this thread
// (AudioSystem), so game code writes `AudioListener::pause = true;` or
// `float v = AudioListener::volume;`.
class AudioListener : public Component {
 public:
  class PauseFlag {
   public:
    PauseFlag& operator=(bool paused);
    operator bool() const;
  };
  class VolumeLevel {
   public:
    VolumeLevel& operator=(float volume);  // clamped to 0..1
    operator float() const;
  };

  static inline PauseFlag pause{};
  static inline VolumeLevel volume{};
};

}  // namespace engine
