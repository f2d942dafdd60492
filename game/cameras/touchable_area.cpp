/*
 * Converts between pixels and screen fractions, so that an area measured from a UI rectangle can
 * be tested against touches. Both directions divide by the UiSystem's screen size and must keep
 * using the same one.
 */
#include "game/cameras/touchable_area.h"

#include <fmt/format.h>

#include <array>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace game {

bool InTouchableArea(const engine::Rect& area, engine::Vector2 pixels) {
  const engine::Vector2 screen = engine::Engine::Current().State<engine::UiSystem>().screenSize();
  const float nx = pixels.x / screen.x;
  const float ny = pixels.y / screen.y;
  return nx >= area.xMin() && nx < area.xMax() && ny >= area.yMin() && ny < area.yMax();
}

std::optional<engine::Rect> TouchableAreaOf(const engine::RectTransform& rect) {
  if (rect.gameObject().GetComponentInParent<engine::Canvas>() == nullptr) return std::nullopt;
  std::array<engine::Vector3, 4> corners;
  rect.GetWorldCorners(corners);
  const engine::Vector2 screen = engine::Engine::Current().State<engine::UiSystem>().screenSize();
  // Corners 0 and 2 are opposite, lower left and upper right. On a screen 1600 wide, corners at
  // 400 and 1200 give x 0.25 and width 0.5.
  return engine::Rect{corners[0].x / screen.x, corners[0].y / screen.y,
                      (corners[2].x - corners[0].x) / screen.x,
                      (corners[2].y - corners[0].y) / screen.y};
}

std::string FormatArea(const engine::Rect& area) {
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", area.x, area.y,
                     area.width, area.height);
}

}  // namespace game
