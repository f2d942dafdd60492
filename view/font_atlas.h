#pragma once

#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace view {

// Glyphs of one TrueType font rendered once by SDL2_ttf at a base size into a single-channel
// texture, packed in rows as they are first needed. Text of any size is drawn from it by
// scaling. The texel at (0, 0) is fully covered, for solid rectangles.
class FontAtlas {
 public:
  static constexpr int kBaseSize = 40;
  static constexpr int kSide = 1024;

  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates
    float width = 0, height = 0;           // pixels at the base size
    float left = 0, top = 0;               // from the pen position on the baseline, y up
    float advance = 0;
  };

  // The font file; throws std::runtime_error when it cannot be opened.
  explicit FontAtlas(const std::filesystem::path& font);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // The glyph of a code point (a missing one: the font's replacement box).
  const Glyph& Get(uint32_t codePoint);
  float ascent() const { return static_cast<float>(ascent_); }
  float descent() const { return static_cast<float>(descent_); }
  float lineHeight() const { return static_cast<float>(lineSkip_); }
  GLuint texture() const { return texture_; }
  // Uploads glyphs added since the last call.
  void Upload();

  // The first `text`'s code point and its length in bytes (bad UTF-8: U+FFFD, one byte).
  static uint32_t Decode(std::string_view text, std::size_t& length);

 private:
  TTF_Font* font_ = nullptr;
  int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
  GLuint texture_ = 0;
  std::vector<uint8_t> pixels_;
  bool dirty_ = true;
  int penX_ = 2, penY_ = 2, rowHeight_ = 0;
  std::unordered_map<uint32_t, Glyph> glyphs_;
};

// DejaVu Sans from Debian's fonts-dejavu-core.
std::filesystem::path DefaultFont();

}  // namespace view
