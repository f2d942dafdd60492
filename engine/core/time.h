#pragma once

#include <cstdint>

namespace engine {

// Deadlines compare with this slack (1 microsecond) so that sums of frame times (1/60 s is not
// exact in binary) and delays given as 32-bit floats reach a deadline on the frame they should.
inline constexpr double kTimeEpsilon = 1e-6;

// The simulated clock of one launch. The runner advances it by a fixed frame time; nothing in
// the simulation reads the machine's clock.
struct Time {
  double time = 0.0;                  // scaled game time since launch
  double unscaledTime = 0.0;          // unscaled time since launch
  double realtimeSinceStartup = 0.0;  // real (unscaled) time since launch
  double timeSinceLevelLoad = 0.0;    // scaled time since the latest single-mode scene load
  float deltaTime = 0.0f;             // scaled duration of the previous frame
  float unscaledDeltaTime = 0.0f;
  float smoothDeltaTime = 0.0f;          // deltaTime smoothed over recent frames
  float smoothUnscaledDeltaTime = 0.0f;  // unscaledDeltaTime smoothed the same way
  float timeScale = 1.0f;
  int64_t frameCount = 0;
};

}  // namespace engine
