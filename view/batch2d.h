#pragma once

#include <epoxy/gl.h>

#include <string_view>
#include <vector>

#include "view/font_atlas.h"
#include "view/gl_program.h"
#include "view/looks.h"

namespace view {

// Screen rectangles in window pixels, origin top-left.
struct Box2 {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(float px, float py) const {
    return px >= x && px <= x + w && py >= y && py <= y + h;
  }
};

// Coloured rectangles, triangles and text, drawn in the order they were added with one draw
// call per Flush (solid shapes sample the font atlas's covered texel).
class Batch2D {
 public:
  explicit Batch2D(FontAtlas& font);
  ~Batch2D();
  Batch2D(const Batch2D&) = delete;
  Batch2D& operator=(const Batch2D&) = delete;

  void Rect(const Box2& r, const Colour& c);
  void Triangle(float x0, float y0, float x1, float y1, float x2, float y2, const Colour& c);
  // Text of `size` pixels in the box: `alignment` 0..8 (upper left .. lower right, row by row),
  // wrapped at word breaks to the box's width; lines beyond the box's height still draw.
  void Text(std::string_view text, const Box2& box, float size, int alignment, const Colour& c);
  // The width of one line of text at `size` pixels.
  float TextWidth(std::string_view text, float size);
  // Draws everything added, then empties the batch. Returns the draw calls made (0 or 1).
  int Flush(int width, int height);

 private:
  void Vertex(float x, float y, float u, float v, const Colour& c);
  void Glyphs(std::string_view line, float x, float baseline, float scale, const Colour& c);

  FontAtlas& font_;
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<float> data_;
};

}  // namespace view
