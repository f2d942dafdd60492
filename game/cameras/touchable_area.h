#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/math/vector.h"
#include "engine/meta/record_codec.h"
#include "engine/ui/rect.h"

namespace engine {
class RectTransform;
}

namespace game {

// A screen rectangle in fractions of the screen's width and height (origin bottom-left) inside
// which a touch steers a camera. Lower edges are inside, upper edges outside.
inline constexpr engine::Rect kFullScreen{0.0f, 0.0f, 1.0f, 1.0f};

// Whether a touch at `pixels` lies in `area`.
bool InTouchableArea(const engine::Rect& area, engine::Vector2 pixels);

// The area a UI rectangle covers on screen, as an overlay canvas places it; nothing when the
// rectangle has no Canvas among its ancestors.
std::optional<engine::Rect> TouchableAreaOf(const engine::RectTransform& rect);

// "(x:0.00, y:0.00, width:1.00, height:1.00)", for log lines.
std::string FormatArea(const engine::Rect& area);

}  // namespace game

// Scene data: {"x": 0, "y": 0, "width": 1, "height": 1}.
template <>
struct engine::RecordLayout<engine::Rect> {
  static constexpr std::string_view name = "rectangle";
  static constexpr auto keys = std::make_tuple(
      engine::Key("x", &engine::Rect::x), engine::Key("y", &engine::Rect::y),
      engine::Key("width", &engine::Rect::width), engine::Key("height", &engine::Rect::height));
};

template <>
struct engine::FieldCodec<engine::Rect> : engine::RecordCodec<engine::Rect> {};
