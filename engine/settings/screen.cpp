/*
 * Names screen orientations and applies resolution requests. The size is kept both in the screen's
 * own fields and in currentResolution, so SetResolution updates the two together.
 */
#include "engine/settings/screen.h"

#include <array>
#include <stdexcept>
#include <string>

namespace engine {

std::string_view ToString(ScreenOrientation value) {
  static constexpr std::array<std::string_view, 5> kNames = {
      "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight", "AutoRotation"};
  const auto index = static_cast<size_t>(value);
  return index < kNames.size() ? kNames[index] : std::string_view("?");
}

void Screen::SetResolution(int newWidth, int newHeight, bool newFullScreen, int refreshRate) {
  // All arguments are checked before the first assignment, which is what leaves the screen
  // untouched on a throw. Zero is allowed for the refresh rate alone: asking for 720x1280 with
  // rate 0 on a 60 Hz screen stays at 60.
  if (newWidth <= 0 || newHeight <= 0 || refreshRate < 0) {
    throw std::invalid_argument("Screen::SetResolution: invalid resolution " +
                                std::to_string(newWidth) + "x" + std::to_string(newHeight) + " @" +
                                std::to_string(refreshRate) + "Hz");
  }
  width = newWidth;
  height = newHeight;
  fullScreen = newFullScreen;
  currentResolution.width = newWidth;
  currentResolution.height = newHeight;
  if (refreshRate != 0) currentResolution.refreshRate = refreshRate;
}

}  // namespace engine
