/*
 * Opens one SDL2 window with an OpenGL context, reads its back buffer into memory and saves
 * pictures as PNG. The constructor checks for a display first, and everything else works on the
 * window and context it leaves behind. A screenshot goes from ReadPixels to WritePng, and
 * ReadPixels has to run before Swap.
 */
#include "view/window.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdlib>

namespace view {

std::string MissingDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // A driver named by the user skips the display check, so drivers that need no display can still
  // start.
  if (driver != nullptr && *driver != '\0') return {};
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x == nullptr || *x == '\0') && (wayland == nullptr || *wayland == '\0')) {
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  return {};
}

Window::Window(const std::string& title, int width, int height, bool fullscreen, bool hidden) {
  if (const std::string missing = MissingDisplay(); !missing.empty()) {
    throw NoDisplayError(missing);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw NoDisplayError(std::string("no display: ") + SDL_GetError());
  }
  // SDL applies these attributes when the window and context are made, so they must be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // No high-DPI drawable: pointer coordinates and drawn pixels stay one and the same.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  // The destructor doesn't run when a constructor throws, so each failure undoes its earlier steps
  // by hand. The error text is copied first because later SDL calls may replace it.
  if (window_ == nullptr) {
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open a window: " + error);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot make an OpenGL 3.3 core context: " + error);
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(0);  // the loop paces itself
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
}

std::vector<unsigned char> Window::ReadPixels(int& width, int& height) const {
  width = this->width();
  height = this->height();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
  // Rows are packed without padding. At width 5 a row is 15 bytes, but the default alignment of 4
  // would write 16 and run past the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's rows run from the bottom.
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  // Swaps rows pairwise from the outside in. With height 5, rows 0 and 4 then 1 and 3 change
  // places, and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
  }
  return pixels;
}

void WritePng(const std::string& file, const std::vector<unsigned char>& rgb, int width,
              int height) {
  if (stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3) == 0) {
    throw std::runtime_error("cannot write the screenshot " + file);
  }
}

}  // namespace view
