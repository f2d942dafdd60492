// Per-object costs of the object lifecycle as the number of objects grows: destroying many
// sibling roots in one frame, creating plus destroying one object among many live ones, and
// destroying one object while many delayed destructions wait.
// Each prints ns_per_item at 1,000, 10,000 and 100,000 objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/launch/launch_from.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0.0f;
  void Update() override { angle += 0.5f; }
};

std::unique_ptr<engine::Engine> EmptyEngine() {
  engine::Content::Files files{{"build.json", R"({"scenes": ["empty"]})"},
                               {"scenes/empty.json", R"({"name": "Empty"})"}};
  auto e = std::make_unique<engine::Engine>(
      engine::LaunchFrom(engine::Content::FromFiles(files, "bench")), engine::EngineConfig{});
  engine::Engine::Scope scope(*e);
  e->scenes().LoadSceneNow(0);
  return e;
}

void PerItem(benchmark::State& state, int64_t itemsPerIteration) {
  state.counters["ns_per_item"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(itemsPerIteration),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// N sibling roots, each with a per-frame component, all destroyed in one frame's step 10.
void BM_DestroySiblingRoots(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto e = EmptyEngine();
  engine::Engine::Scope scope(*e);
  std::vector<engine::GameObject*> roots;
  roots.reserve(static_cast<std::size_t>(n));
  for (auto _ : state) {
    state.PauseTiming();
    roots.clear();
    for (int i = 0; i < n; ++i) {
      engine::GameObject& o = e->CreateObject("R");
      o.AddComponent<Spinner>();
      roots.push_back(&o);
    }
    e->RunFrame();
    state.ResumeTiming();
    for (engine::GameObject* o : roots) e->Destroy(*o);
    e->RunFrame();
  }
  PerItem(state, n);
}

// One object created (with a per-frame component) and destroyed at once, among N live siblings.
void BM_CreateDestroyAmongMany(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto e = EmptyEngine();
  engine::Engine::Scope scope(*e);
  for (int i = 0; i < n; ++i) e->CreateObject("Live").AddComponent<Spinner>();
  e->RunFrame();
  for (auto _ : state) {
    engine::GameObject& o = e->CreateObject("Short");
    o.AddComponent<Spinner>();
    e->DestroyNow(o);
  }
  PerItem(state, 1);
}

// One object destroyed in a frame while N objects wait for their delayed destruction.
void BM_DestroyWithDelayedPending(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto e = EmptyEngine();
  engine::Engine::Scope scope(*e);
  for (int i = 0; i < n; ++i) e->Destroy(e->CreateObject("Later"), 1.0e6f);
  for (auto _ : state) {
    e->Destroy(e->CreateObject("Now"));
    e->RunFrame();
  }
  PerItem(state, 1);
}

BENCHMARK(BM_DestroySiblingRoots)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateDestroyAmongMany)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_DestroyWithDelayedPending)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
