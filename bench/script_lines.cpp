// A launch of the embedded content with a long input script: the lines wait for their time, so a
// frame should cost what is due in it, not the number of lines still pending. Each iteration runs
// 20 simulated seconds (1200 frames) with state.range(0) lines, of which only the first hundred
// fall due during the launch.
#include <benchmark/benchmark.h>

#include <string>

#include "app/launch/app.h"
#include "app/launch/embedded_content.h"
#include "app/script/script.h"
#include "engine/meta/registry.h"

namespace {

void BM_LaunchWithPendingScriptLines(benchmark::State& state) {
  const auto content = app::EmbeddedContent();
  const auto lines = static_cast<int>(state.range(0));
  std::string text;
  for (int i = 0; i < lines; ++i) {
    // The first hundred within the launch, the rest long after it.
    const double at = i < 100 ? 0.1 * i : 1000.0 + i;
    text += "at " + std::to_string(at) + " axis Horizontal 0.5\n";
  }
  const app::Script script = app::Script::Parse(text, "bench.txt", &engine::Registry::Global());
  app::LaunchOptions options;
  options.autopilot = false;
  options.until = {app::StopCondition::Parse("time:20")};
  for (auto _ : state) {
    app::App launch(content, platform::World::Default(), options, std::nullopt);
    launch.SetScript(script);
    benchmark::DoNotOptimize(launch.Run());
  }
  state.counters["lines"] = lines;
}

BENCHMARK(BM_LaunchWithPendingScriptLines)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
