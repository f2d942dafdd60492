// The frame loop's cost per component with a per-frame step, beside a plain loop calling the
// same per-frame function on the same objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/launch/launch_from.h"

namespace {

// One float addition per step, so the cost of reaching the component outweighs the work done in
// it.
class Spinner : public engine::Component {
 public:
  float angle = 0.0f;
  void Update() override { angle += 0.5f; }
};

// An engine on an in-memory empty scene with `count` spinners under one root. The spinner pointers
// do not own their components, so they are usable only while the engine keeps those alive.
struct World {
  std::unique_ptr<engine::Engine> engine;
  std::vector<Spinner*> spinners;

  explicit World(int count) {
    engine::Content::Files files{{"build.json", R"({"scenes": ["empty"]})"},
                                 {"scenes/empty.json", R"({"name": "Empty"})"}};
    engine = std::make_unique<engine::Engine>(
        engine::LaunchFrom(engine::Content::FromFiles(files, "bench")), engine::EngineConfig{});
    engine->scenes().LoadSceneNow(0);
    engine::GameObject& root = engine->CreateObject("Root");
    for (int i = 0; i < count; ++i) {
      spinners.push_back(&engine->CreateObject("S", &root).AddComponent<Spinner>());
    }
    // Run during setup, so one-off work stays out of the timed loops.
    engine->RunFrame();  // start steps
  }
};

void BM_FrameLoop(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  for (auto _ : state) w.engine->RunFrame();
  // The rate is updates per second, and inverting it gives time per update: 1,000 frames of 10
  // components in 1 ms is 10,000 updates, or 100 ns each.
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(w.spinners.front()->angle);
}

void BM_PlainLoop(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  // Base pointers make each Update a call through the component interface rather than on a known
  // Spinner.
  std::vector<engine::Component*> all(w.spinners.begin(), w.spinners.end());
  for (auto _ : state) {
    for (engine::Component* c : all) c->Update();
    // Makes the compiler treat the angles as read, so it cannot drop or merge their writes across
    // iterations.
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FrameLoop)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_PlainLoop)->Arg(10)->Arg(1000)->Arg(100000);

}  // namespace
