#pragma once

#include <SDL2/SDL.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace view {

// The machine has no display to open a window on.
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A resizable SDL2 window with an OpenGL 3.3 core context made current (functions through
// libepoxy). Closing it quits SDL's video.
class Window {
 public:
  // Throws NoDisplayError when there is no display (no DISPLAY or WAYLAND_DISPLAY, or SDL cannot
  // reach it), std::runtime_error when the window or the context cannot be made.
  Window(const std::string& title, int width, int height, bool fullscreen, bool hidden = false);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  SDL_GLContext context() const { return context_; }
  // The drawable size in pixels.
  int width() const;
  int height() const;
  void Swap();
  // The drawn picture, rows from the top, 8-bit RGB (the front-to-be buffer before Swap).
  std::vector<unsigned char> ReadPixels(int& width, int& height) const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

// Why this machine cannot show a window: empty when it has a display to try.
std::string MissingDisplay();

// Writes a picture (rows from the top, RGB) as PNG; throws std::runtime_error naming the file.
void WritePng(const std::string& file, const std::vector<unsigned char>& rgb, int width,
              int height);

}  // namespace view
