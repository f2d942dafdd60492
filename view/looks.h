#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content.h"

namespace view {

// The shapes the grey-box renderer draws. NavMesh: the triangles of the object's
// NavMeshSurface (the ground, ramps, roofs).
enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane, NavMesh };
inline constexpr std::size_t kPrimitiveCount = 6;

// "box", "sphere", ... as content names them; nothing for another name.
std::optional<Primitive> PrimitiveFromName(std::string_view name);
std::string_view PrimitiveName(Primitive p);

struct Colour {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

// The look of the objects a rule matches: drawn as `primitive` of `size` (world units, before
// the object's scale; none: the object's collider gives shape and size), lifted by `offset`.
struct Look {
  // What it matches: the object's name, a component type it has, its tag, or a part of its
  // path from the scene root ("ShootingTask_Sailors/").
  std::string match;  // for messages: "name Gorilla", "component SimpleEnemy", ...
  enum class By { Name, Component, Tag, Path } by = By::Name;
  std::string value;
  std::optional<Primitive> primitive;
  Colour colour;
  std::optional<std::array<float, 3>> size;
  std::array<float, 3> offset{0.0f, 0.0f, 0.0f};
};

// A rectangle for a UI object that carries no RectTransform, in the UI's screen pixels (origin
// bottom-left): x, y of the lower-left corner, width, height.
struct UiPlace {
  std::string path;  // from a scene root, e.g. "Canvas/Play"
  std::array<float, 4> rect{0.0f, 0.0f, 0.0f, 0.0f};
};

// What things look like, read from the content's looks.json: the sky, fog, light, one look per
// matched kind of object (first rule that matches wins), the colour of a MeshRenderer with no
// rule, and places for UI objects without a layout of their own.
struct Looks {
  static constexpr const char* kFile = "looks.json";

  Colour sky{0.53f, 0.71f, 0.88f, 1.0f};
  Colour fog{0.72f, 0.78f, 0.85f, 1.0f};
  float fogStart = 80.0f;
  float fogEnd = 320.0f;
  std::array<float, 3> lightDirection{-0.4f, -1.0f, -0.3f};
  Colour lightColour{1.0f, 0.97f, 0.9f, 1.0f};
  float ambient = 0.45f;
  Colour rendererColour{0.7f, 0.7f, 0.7f, 1.0f};
  std::vector<Look> objects;
  std::vector<UiPlace> ui;
  // Where the minimap draws, in the UI's screen pixels like `ui`; none: no minimap.
  std::optional<std::array<float, 4>> minimap;

  // Reads `text` (the file `file`); a wrong shape, an unknown primitive or a colour that is not
  // "#RRGGBB" or "#RRGGBBAA" throws engine::ContentError naming the file and the place.
  static Looks Parse(const std::string& file, const std::string& text);
  // The content's looks.json; the built-in defaults (no rules) when the content has none.
  static Looks FromContent(const engine::Content& content);
};

// "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
std::optional<Colour> ParseColour(std::string_view text);

}  // namespace view
