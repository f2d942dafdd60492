#pragma once

#include <string>

namespace engine {

// Application-wide settings the game may change at run time.
struct ApplicationSettings {
  static constexpr int kPlatformDefaultFrameRate = -1;

  // Frames per second the game asks for; kPlatformDefaultFrameRate lets the platform decide.
  int targetFrameRate = kPlatformDefaultFrameRate;
  // The application's name as the phone shows it (launcher, notifications).
  std::string productName = "Onslaught";
};

}  // namespace engine
