// One displayed frame of `onslaught window` in the gameplay city at 1280 x 720: an engine step
// with the gorilla walking the main street under the follow camera, then the grey-box world, the
// HUD and its text drawn and finished on the GPU (Mesa's software rasteriser under Xvfb here).
// Reports the 99th-percentile frame time and the draw calls of a frame. Needs a display: run it
// under xvfb-run.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/window/window_session.h"
#include "engine/input/input_system.h"

namespace {

void BM_WindowFrame(benchmark::State& state) {
  const std::filesystem::path prefs =
      std::filesystem::temp_directory_path() / "onslaught_bench_window_frame.db";
  std::filesystem::remove(prefs);
  app::WindowOptions o;
  o.play.prefs = prefs;
  o.play.launch.startScene = "GamePlay";
  o.play.launch.level = 1;
  o.play.launch.autopilot = false;
  o.width = 1280;
  o.height = 720;
  o.pace = false;
  o.sound = false;
  std::unique_ptr<app::WindowSession> s;
  try {
    s = std::make_unique<app::WindowSession>(o);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  // Past the opening fly-over, under the follow camera.
  s->StepFrames(60 * 40);
  // The player walks up the street: a finger held forward on the movement stick.
  s->Draw();
  if (const view::DrawnGraphic* stick = s->ui().Find("TouchControls/Joystick")) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 1;
    e.tfinger.x = (stick->rect.x + stick->rect.w / 2) / 1280.0f;
    e.tfinger.y = (stick->rect.y + stick->rect.h * 0.1f) / 720.0f;
    SDL_PushEvent(&e);
  }
  std::vector<double> times;
  int drawCalls = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!s->Frame()) {
      state.SkipWithError("the launch ended");
      break;
    }
    glFinish();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    drawCalls = std::max(drawCalls, s->stats().drawCalls);
  }
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    state.counters["median_ms"] = times[times.size() / 2];
  }
  state.counters["draw_calls"] = drawCalls;
  state.counters["objects"] = s->stats().objects;
  s.reset();
  std::filesystem::remove(prefs);
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
