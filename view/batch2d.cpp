/*
 * Collects coloured triangles on the CPU and draws them in one call, in the order they were added.
 * Rect, Triangle and Text all end in Vertex, which appends to data_; Flush uploads that array,
 * draws it and empties it. Shapes and glyphs share one shader and one texture because solid shapes
 * sample a fully covered texel of the font atlas. Coordinates are window pixels with y downwards,
 * so text code subtracts a glyph's height above the baseline.
 */
#include "view/batch2d.h"

#include <algorithm>
#include <string>

namespace view {

namespace {

// Maps window pixels to clip space and flips y. With size 800 x 600, the position (400, 150)
// becomes (0.0, 0.5): the middle column, a quarter of the way down.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform vec2 size;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = uv;
  vColour = colour;
  gl_Position = vec4(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0, 0.0, 1.0);
}
)";

// The atlas has a single channel, so red is the coverage and it only scales the vertex colour's
// alpha.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D atlas;
out vec4 fragment;
void main() { fragment = vec4(vColour.rgb, vColour.a * texture(atlas, vUv).r); }
)";

// The centre of texel (0, 0), which FontAtlas fills with 255. At a texel's centre, linear
// filtering takes in none of its neighbours, so the coverage is exactly 1.
constexpr float kSolid = 0.5f / FontAtlas::kSide;
// Position 2, uv 2 and colour 4. Vertex, the attribute offsets in the constructor and the vertex
// count in Flush must all agree with this.
constexpr int kFloats = 8;

}  // namespace

// Needs a current OpenGL context, for the shaders as well as the buffers. The font is kept by
// reference and must outlive the batch. The vertex array remembers the layout and its buffer, so
// Flush only has to bind it again.
Batch2D::Batch2D(FontAtlas& font) : font_(font), program_(kVertex, kFragment) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kFloats * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
                        reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
}

Batch2D::~Batch2D() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void Batch2D::Vertex(float x, float y, float u, float v, const Colour& c) {
  data_.insert(data_.end(), {x, y, u, v, c.r, c.g, c.b, c.a});
}

// Two triangles that share the diagonal from upper left to lower right. Empty or fully transparent
// rectangles add nothing, so they alone do not cause a draw call.
void Batch2D::Rect(const Box2& r, const Colour& c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0.0f) return;
  Vertex(r.x, r.y, kSolid, kSolid, c);
  Vertex(r.x + r.w, r.y, kSolid, kSolid, c);
  Vertex(r.x + r.w, r.y + r.h, kSolid, kSolid, c);
  Vertex(r.x, r.y, kSolid, kSolid, c);
  Vertex(r.x + r.w, r.y + r.h, kSolid, kSolid, c);
  Vertex(r.x, r.y + r.h, kSolid, kSolid, c);
}

void Batch2D::Triangle(float x0, float y0, float x1, float y1, float x2, float y2,
                       const Colour& c) {
  Vertex(x0, y0, kSolid, kSolid, c);
  Vertex(x1, y1, kSolid, kSolid, c);
  Vertex(x2, y2, kSolid, kSolid, c);
}

// Walks the code points just as Glyphs does, so wrapping and alignment agree with what is drawn.
// An advance of 20 at base size 40 counts as 5 pixels at size 10. A line break is not treated
// specially here; Text splits at breaks first.
float Batch2D::TextWidth(std::string_view text, float size) {
  const float scale = size / FontAtlas::kBaseSize;
  float w = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    w += font_.Get(FontAtlas::Decode(text.substr(i), n)).advance * scale;
    i += n;
  }
  return w;
}

void Batch2D::Glyphs(std::string_view line, float x, float baseline, float scale, const Colour& c) {
  for (std::size_t i = 0; i < line.size();) {
    std::size_t n = 1;
    const FontAtlas::Glyph& g = font_.Get(FontAtlas::Decode(line.substr(i), n));
    i += n;
    // A glyph without a picture adds no triangles but still moves the pen below.
    if (g.width > 0) {
      const float x0 = x + g.left * scale, y0 = baseline - g.top * scale;
      const float x1 = x0 + g.width * scale, y1 = y0 + g.height * scale;
      Vertex(x0, y0, g.u0, g.v0, c);
      Vertex(x1, y0, g.u1, g.v0, c);
      Vertex(x1, y1, g.u1, g.v1, c);
      Vertex(x0, y0, g.u0, g.v0, c);
      Vertex(x1, y1, g.u1, g.v1, c);
      Vertex(x0, y1, g.u0, g.v1, c);
    }
    x += g.advance * scale;
  }
}

void Batch2D::Text(std::string_view text, const Box2& box, float size, int alignment,
                   const Colour& c) {
  if (text.empty() || size <= 0.5f || c.a <= 0.0f) return;
  alignment = std::clamp(alignment, 0, 8);
  const float scale = size / FontAtlas::kBaseSize;
  // Lines: the text's own breaks, then word wrapping at the box's width.
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The condition includes start == size so that a trailing break yields an empty last line: "a\n"
  // gives "a" and "", and both count towards the height used for alignment.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
      std::size_t j = paragraph.find(' ', i);
      if (j == std::string_view::npos) j = paragraph.size();
      const std::string word(paragraph.substr(i, j - i));
      const std::string candidate = line.empty() ? word : line + " " + word;
      // A word moves to a new line only when the current one has content, so a word wider than the
      // box stands alone and overflows instead of being split. The space at a wrap is dropped, as
      // candidate was the only string that held it.
      if (!line.empty() && TextWidth(candidate, size) > box.w) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      i = j + 1;
    }
    lines.push_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  const float lineHeight = font_.lineHeight() * scale;
  const float total = lineHeight * static_cast<float>(lines.size());
  // Alignment 5, for example, gives row 1 and column 2: vertically centred, against the right
  // edge.
  const int row = alignment / 3, column = alignment % 3;
  float y = box.y;
  if (row == 1) y = box.y + (box.h - total) / 2;
  if (row == 2) y = box.y + box.h - total;
  for (const std::string& line : lines) {
    const float w = TextWidth(line, size);
    float x = box.x;
    if (column == 1) x = box.x + (box.w - w) / 2;
    if (column == 2) x = box.x + box.w - w;
    // y is the top of the line; adding the scaled ascent gives the baseline Glyphs expects.
    Glyphs(line, x, y + font_.ascent() * scale, scale, c);
    y += lineHeight;
  }
}

int Batch2D::Flush(int width, int height) {
  if (data_.empty()) return 0;
  // Text may have rendered new glyphs into the atlas's CPU pixels since the last frame; they must
  // reach the texture before the draw samples them.
  font_.Upload();
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.id());
  glUniform2f(program_.Uniform("size"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(program_.Uniform("atlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font_.texture());
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(),
               GL_STREAM_DRAW);
  // One Rect is 48 floats, hence 6 vertices.
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data_.size() / kFloats));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  data_.clear();
  return 1;
}

}  // namespace view
