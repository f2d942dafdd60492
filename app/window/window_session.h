#pragma once

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/launch/app.h"
#include "app/launch/play.h"
#include "view/ad_overlay.h"
#include "view/batch2d.h"
#include "view/font_atlas.h"
#include "view/input_bridge.h"
#include "view/inspector.h"
#include "view/key_map.h"
#include "view/looks.h"
#include "view/sound.h"
#include "view/trace_tail.h"
#include "view/ui_renderer.h"
#include "view/window.h"
#include "view/world_renderer.h"

namespace app {

// What `onslaught window` was asked to do: the launches of `play`, and how to show them.
struct WindowOptions {
  PlayOptions play;
  int width = 1200;  // the phone's 20:9 landscape
  int height = 540;
  bool fullscreen = false;
  int speed = 1;                                         // engine frames per displayed frame
  std::optional<std::filesystem::path> keymap;           // none: the content's keymap.json
  std::map<int64_t, std::filesystem::path> screenshots;  // engine frame -> PNG file
  bool pace = true;        // wait for the wall clock between displayed frames
  bool sound = true;       // open an audio device
  bool inspector = false;  // show the inspector from the start (F1 toggles it)
};

// One run of `onslaught window`: the launches of `play` on one store, each stepped at the
// engine's fixed frame time, drawn after every displayed frame from the engine's state, with a
// person's input entering in the engine's input step. Construction reads and checks every input
// (the play inputs, the key map, the looks) before the window opens; bad input throws as Play()
// does (engine::ContentError for the key map and looks); no display throws view::NoDisplayError.
class WindowSession {
 public:
  explicit WindowSession(WindowOptions options, std::ostream* progress = nullptr);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // One displayed frame: takes the window's events, steps the engine `speed` frames (unless
  // paused), draws, saves the screenshots due. False once the run is over (its launches ended,
  // or the window was closed).
  bool Frame();
  // Frames until the run is over, paced to the wall clock; the summary of the launches.
  PlaySummary Run();
  // Steps `frames` engine frames without drawing (tests and tools); false once over.
  bool StepFrames(int frames);
  // Draws the current state into the back buffer (no swap).
  void Draw();

  App& app() { return *app_; }
  engine::Engine& engine() { return app_->engine(); }
  view::Window& window() { return *window_; }
  const view::UiRenderer& ui() const { return *ui_; }
  const view::WorldRenderer& world() const { return *world_renderer_; }
  const view::DrawStats& stats() const { return stats_; }
  view::Inspector& inspector() { return *inspector_; }
  bool over() const { return over_; }
  // The latest trace lines, as the inspector shows them.
  const view::TraceTail& trace() const { return *tail_; }
  PlaySummary summary() const;
  // The --screenshot frames the run ended before (frame -> file).
  const std::map<int64_t, std::filesystem::path>& screenshotsLeft() const {
    return options_.screenshots;
  }
  // Why drawing stopped (a lost OpenGL context, no memory left); empty while it goes on.
  const std::string& glFailure() const { return glFailure_; }

 private:
  void OpenLaunch(int index);
  bool StepOne();
  void HandleEvent(const SDL_Event& e);
  void Screenshot(const std::filesystem::path& file);
  void CheckGl();

  WindowOptions options_;
  std::ostream* progress_;
  std::shared_ptr<const engine::Content> content_;
  platform::World worldData_;
  std::optional<Script> script_;
  view::KeyMap keys_;
  view::Looks looks_;
  std::shared_ptr<std::ofstream> traceFile_;
  std::unique_ptr<view::TraceTail> tail_;
  std::shared_ptr<std::ostream> trace_;
  std::unique_ptr<engine::PreferencesStore> store_;
  std::unique_ptr<App> app_;
  int launch_ = 0;
  PlaySummary played_;   // the launches' counts so far
  LaunchTotals totals_;  // and their results, kept as play keeps them
  std::unique_ptr<view::Window> window_;
  std::unique_ptr<view::FontAtlas> font_;
  std::unique_ptr<view::Batch2D> batch_;
  std::unique_ptr<view::WorldRenderer> world_renderer_;
  std::unique_ptr<view::UiRenderer> ui_;
  std::unique_ptr<view::InputBridge> input_;
  view::AdOverlay overlay_;
  std::unique_ptr<view::Inspector> inspector_;
  std::unique_ptr<view::SoundPlayer> sound_;
  view::RunControls controls_;
  view::DrawStats stats_;
  bool personActed_ = false;
  bool over_ = false;
  bool closed_ = false;
  std::string glFailure_;
  bool glWarned_ = false;
  std::chrono::steady_clock::time_point wallStart_;
  double wallSeconds_ = 0.0;
};

}  // namespace app
