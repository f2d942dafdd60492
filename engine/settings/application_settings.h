#pragma once

namespace engine {

// Application-wide settings the game may change at run time.
struct ApplicationSettings {
  static constexpr int kPlatformDefaultFrameRate = -1;

  // Frames per second the game asks for; kPlatformDefaultFrameRate lets the platform decide.
  int targetFrameRate = kPlatformDefaultFrameRate;
};

}  // namespace engine
