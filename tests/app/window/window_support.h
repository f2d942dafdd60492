/*
 * Scaffolding for tests that drive a real window session. A test makes a scratch directory, builds
 * session options whose store and trace live in it, and pushes SDL events that the session picks
 * up as it runs. Afterwards it reads files back whole or compares single pixels of a frame within
 * a tolerance.
 */
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/window/window_session.h"

namespace windowtest {

class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep parallel runs apart. Two of these alive in one test would
    // share a path, and the second would empty the first's.
    path_ = std::filesystem::path(::testing::TempDir()) /
            ("onslaught_window_" + std::to_string(::getpid()) + "_" + info->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The error_code overload reports failure without throwing, as a destructor must.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Options for a quick, unpaced, silent session on the shipped content.
inline app::WindowOptions Quick(const TempDir& dir) {
  app::WindowOptions o;
  o.play.prefs = dir / "prefs.db";
  o.play.trace = dir / "trace.jsonl";
  o.pace = false;
  o.sound = false;
  return o;
}

// SDL events as a person makes them, pushed into the window's own event queue.
inline void Push(SDL_Event e) {
  // A failed assertion returns from this helper alone; the calling test carries on.
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}
inline void MouseButton(bool down, float x, float y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<int>(x);
  e.button.y = static_cast<int>(y);
  e.button.which = 0;
  Push(e);
}
inline void Finger(Uint32 type, float x, float y, int width, int height) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = 7;
  // SDL gives finger positions as fractions of the window: x 480 in a width of 960 becomes 0.5.
  e.tfinger.x = x / static_cast<float>(width);
  e.tfinger.y = y / static_cast<float>(height);
  Push(e);
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};
inline Rgb PixelAt(const std::vector<unsigned char>& pixels, int width, int x, int y) {
  // Rows of three bytes a pixel: with width 100, pixel (2, 1) starts at byte (100 + 2) * 3 = 306.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        3;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}
inline bool Near(const Rgb& a, const Rgb& b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

}  // namespace windowtest
