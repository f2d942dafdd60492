#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "view/batch2d.h"
#include "view/looks.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace view {

// Where the person's pointer is, for the buttons' highlighted and pressed tints (engine screen
// pixels, origin bottom-left).
struct UiPointer {
  bool present = false;
  glm::vec2 position{0.0f};
  bool down = false;
};

// One graphic as the latest frame drew it, in window pixels (origin top-left).
struct DrawnGraphic {
  engine::Handle<engine::GameObject> object;
  std::string path;
  Box2 rect;               // the graphic's whole rectangle
  Box2 filled;             // the part a filled image shows (the whole rectangle otherwise)
  bool placed = false;     // laid out by looks.json or the fallback column, not a RectTransform
  bool clickable = false;  // a Button, Toggle or EventTrigger at or above it
};

// Draws every active, enabled screen-space canvas over the world, lowest sorting order first:
// images as coloured rectangles (fill amount and method, colour, canvas-group alpha, buttons
// tinted by state), texts in the font at their size, colour and alignment, toggles and sliders.
// A UI object without a RectTransform gets its rectangle from looks.json's "ui" places, else a
// row of a column in the middle of the screen, of its sprite's size when it has one.
class UiRenderer {
 public:
  explicit UiRenderer(const Looks& looks) : looks_(looks) {}

  void Draw(engine::Engine& engine, int width, int height, const UiPointer& pointer,
            Batch2D& batch);
  const std::vector<DrawnGraphic>& drawn() const { return drawn_; }
  // The topmost placed clickable object under a window point (objects a RectTransform lays out
  // are found by the engine's own raycast instead).
  engine::GameObject* PlacedClickTarget(float x, float y) const;
  // A drawn graphic by its object's path; null when the latest frame drew none.
  const DrawnGraphic* Find(const std::string& path) const;

 private:
  const Looks& looks_;
  std::vector<DrawnGraphic> drawn_;
};

// Window pixels of an engine screen point, and back.
glm::vec2 ToWindow(const glm::vec2& screen, const glm::vec2& screenSize, int width, int height);
glm::vec2 ToScreen(const glm::vec2& window, const glm::vec2& screenSize, int width, int height);

}  // namespace view
