// Frames per second of the shipped gameplay scene (HUD, dialog screens, star panel, sound hub
// and the level flow, level 1 running) beside the frame of an empty scene. The ratio of the two
// rates is what the HUD and screens cost per frame; figures are in bench/README.md.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/launch/registration.h"
#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/launch/launch_from.h"
#include "game/scene/scene_controller.h"
#include "game/timer/timer.h"

namespace {

std::unique_ptr<engine::Engine> EmptyScene() {
  engine::Content::Files files{{"build.json", R"({"scenes": ["empty"]})"},
                               {"scenes/empty.json", R"({"name": "Empty"})"}};
  auto e = std::make_unique<engine::Engine>(
      engine::LaunchFrom(engine::Content::FromFiles(files, "bench")), engine::EngineConfig{});
  e->scenes().LoadSceneNow(0);
  e->RunFrame();
  return e;
}

std::unique_ptr<engine::Engine> GameplayScene() {
  app::RegisterComponents();
  auto e = std::make_unique<engine::Engine>(
      engine::LaunchFrom(engine::Content::LoadDirectory(ONSLAUGHT_CONTENT_DIR)),
      engine::EngineConfig{});
  engine::Engine::Scope scope(*e);
  e->scenes().LoadSceneNow(0);  // the splash scene brings the run's navigator
  game::SceneController::instance()->currentLevel = 1;
  e->scenes().LoadSceneNow(e->content().BuildIndexOf("GamePlay"));
  e->RunFrame();  // start steps
  // The countdown never runs out, so every measured frame is a frame of play (no offer pauses).
  if (auto* timer = e->FindObjectOfType<game::Timer>()) timer->LevelTime = 1e9f;
  return e;
}

void Run(benchmark::State& state, engine::Engine& e) {
  for (auto _ : state) e.RunFrame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_EmptySceneFrame(benchmark::State& state) {
  auto e = EmptyScene();
  Run(state, *e);
}

void BM_GameplaySceneFrame(benchmark::State& state) {
  auto e = GameplayScene();
  Run(state, *e);
}

BENCHMARK(BM_EmptySceneFrame);
BENCHMARK(BM_GameplaySceneFrame);

}  // namespace
