/*
 * Renders glyphs on demand into a CPU pixel array and mirrors that array in one texture. Get looks
 * a code point up, and on a miss renders it, packs it and marks the atlas dirty; Upload then sends
 * the pixels if anything changed. Callers therefore fetch all their glyphs first, upload next and
 * draw last.
 */
#include "view/font_atlas.h"

#include <stdexcept>

namespace view {

std::filesystem::path DefaultFont() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

FontAtlas::FontAtlas(const std::filesystem::path& font) : pixels_(kSide * kSide, 0) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    throw std::runtime_error(std::string("SDL2_ttf does not start: ") + TTF_GetError());
  }
  font_ = TTF_OpenFont(font.c_str(), kBaseSize);
  if (font_ == nullptr) {
    throw std::runtime_error("cannot open the font " + font.string() + ": " + TTF_GetError() +
                             " (Debian package fonts-dejavu-core)");
  }
  ascent_ = TTF_FontAscent(font_);
  descent_ = TTF_FontDescent(font_);
  lineSkip_ = TTF_FontLineSkip(font_);
  // The covered block for solid shapes. Packing starts at (2, 2), so no glyph overwrites it.
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) pixels_[static_cast<std::size_t>(y * kSide + x)] = 255;
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Renders printable ASCII up front, so that ordinary text does not trigger another texture
  // upload later.
  for (uint32_t c = 32; c < 127; ++c) Get(c);
  Upload();
}

FontAtlas::~FontAtlas() {
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  if (font_ != nullptr) TTF_CloseFont(font_);
}

// Requires non-empty text, as the first byte is read unconditionally. The bytes E2 82 AC give
// extra = 2 and cp = 2, then 0x82, then 0x20AC, with length 3.
uint32_t FontAtlas::Decode(std::string_view text, std::size_t& length) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char c = b(0);
  length = 1;
  if (c < 0x80) return c;
  int extra = 0;
  uint32_t cp = 0;
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    return 0xFFFD;
  }
  // On a truncated or broken sequence length is still 1, so the caller's loop advances and tries
  // again from the next byte.
  if (text.size() < static_cast<std::size_t>(extra) + 1) return 0xFFFD;
  for (int i = 1; i <= extra; ++i) {
    if ((b(static_cast<std::size_t>(i)) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b(static_cast<std::size_t>(i)) & 0x3F);
  }
  length = static_cast<std::size_t>(extra) + 1;
  return cp;
}

// The returned reference stays valid while more glyphs are added, because an unordered_map does
// not move its elements. The result is cached under the requested code point even when the
// replacement was rendered or rendering failed, so each code point is tried once.
const FontAtlas::Glyph& FontAtlas::Get(uint32_t codePoint) {
  if (const auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second;
  Glyph g;
  const uint32_t shown = TTF_GlyphIsProvided32(font_, codePoint) ? codePoint : 0xFFFDu;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font_, shown, &minX, &maxX, &minY, &maxY, &advance) == 0) {
    g.advance = static_cast<float>(advance);
  }
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, shown, SDL_Color{255, 255, 255, 255});
  if (rendered != nullptr) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (s != nullptr) {
      // Starts a new row when the glyph and its 2-texel gap do not fit. At penX_ = 1000 a 30-wide
      // glyph would need 1032 of 1024 texels. The gap keeps linear filtering from picking up a
      // neighbour.
      if (penX_ + s->w + 2 > kSide) {
        penX_ = 2;
        penY_ += rowHeight_ + 2;
        rowHeight_ = 0;
      }
      // When the atlas has no room left, the glyph keeps its advance but a width of 0, so text
      // shows a gap there and the layout holds.
      if (penY_ + s->h + 2 <= kSide) {
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
          const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
          for (int x = 0; x < s->w; ++x) {
            // RGBA32 puts alpha in the fourth byte on any byte order, and alpha is the glyph's
            // coverage. Rows are stepped by pitch because a surface may pad them.
            pixels_[static_cast<std::size_t>((penY_ + y) * kSide + penX_ + x)] = row[x * 4 + 3];
          }
        }
        SDL_UnlockSurface(s);
        g.u0 = static_cast<float>(penX_) / kSide;
        g.v0 = static_cast<float>(penY_) / kSide;
        g.u1 = static_cast<float>(penX_ + s->w) / kSide;
        g.v1 = static_cast<float>(penY_ + s->h) / kSide;
        g.width = static_cast<float>(s->w);
        g.height = static_cast<float>(s->h);
        // The rendered glyph is a full line tall, its top at the font's ascent.
        g.left = 0.0f;
        g.top = static_cast<float>(ascent_);
        penX_ += s->w + 2;
        rowHeight_ = std::max(rowHeight_, s->h);
        dirty_ = true;
      }
      SDL_FreeSurface(s);
    }
  }
  return glyphs_.emplace(codePoint, g).first->second;
}

// Replaces the whole texture, and leaves this texture bound when it does.
void FontAtlas::Upload() {
  if (!dirty_) return;
  dirty_ = false;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSide, kSide, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
}

}  // namespace view
