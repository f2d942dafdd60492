#pragma once

#include <string_view>

namespace engine {

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

std::string_view ToString(ScreenOrientation value);

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;  // Hz

  bool operator==(const Resolution&) const = default;
};

// The device screen as the game sees it. The platform layer sets the fields from its simulated
// device; the game reads them and may request a resolution.
class Screen {
 public:
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;  // use the device's own sleep setting

  int width = 1080;   // pixels
  int height = 1920;  // pixels
  float dpi = 420.0f;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int sleepTimeout = SystemSetting;  // seconds, or NeverSleep / SystemSetting
  bool fullScreen = true;
  Resolution currentResolution{1080, 1920, 60};

  // Switches to `width` x `height` (both > 0, else std::invalid_argument and nothing changes).
  // A refreshRate of 0 keeps the current refresh rate.
  void SetResolution(int width, int height, bool fullScreen, int refreshRate = 0);
};

}  // namespace engine
