// The whole story as `onslaught play` plays it with no arguments: the splash, the menus and the
// ten levels played by the autopilot's input, on the embedded content and default world with a
// store kept in memory. Reported: simulated seconds per wall second (goal: 10,000) and how many
// levels were completed (the autopilot finishes the story only where the HUD's controls reach
// the player rig).
#include <benchmark/benchmark.h>

#include "app/launch/play.h"

namespace {

void BM_WholeStory(benchmark::State& state) {
  double simulated = 0.0;
  double wall = 0.0;
  int completed = 0;
  for (auto _ : state) {
    app::PlayOptions options;
    const app::PlaySummary summary = app::Play(options, nullptr);
    simulated += summary.seconds;
    wall += summary.wallSeconds;
    completed = summary.levelsCompleted;
    benchmark::DoNotOptimize(summary.frames);
  }
  state.counters["sim_per_wall"] = wall > 0.0 ? simulated / wall : 0.0;
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["levels_completed"] = completed;
}
BENCHMARK(BM_WholeStory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
