#pragma once

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/meta/field_codec.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

template <>
struct EnumNames<RenderMode> {
  static constexpr std::array<std::string_view, 3> names = {"ScreenSpaceOverlay",
                                                            "ScreenSpaceCamera", "WorldSpace"};
};

// The root of a UI tree. Its object carries a RectTransform; a screen-space canvas at the top of
// a UI tree covers the whole screen (UiSystem::screenSize). Screen-space canvases are laid out
// in screen pixels and receive pointer hits; world-space ones are laid out in world units and
// do not (nothing projects the screen into the world here). A disabled canvas shows nothing
// and takes no clicks.
class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;  // higher draws on top

  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
  // The outermost canvas above (or at) this one.
  Canvas& rootCanvas();
};

}  // namespace engine
