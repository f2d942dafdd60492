// Per-item costs of routines and delayed calls as their numbers grow: firing many calls due in
// one frame, destroying objects while unrelated calls are pending, deactivating a tree whose
// objects each run a routine, and stopping routines one by one among many. Each benchmark
// reports `ns_per_item`; at 1,000, 10,000 and 100,000 items the figure should stay flat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/launch/launch_from.h"
#include "engine/meta/registry.h"

namespace {

class Looper : public engine::Component {
 public:
  int ticks = 0;
  void Tick() { ++ticks; }
  engine::Routine Loop() {
    for (;;) co_await engine::NextFrame();
  }
};

constexpr int kFanOut = 100;  // children per group: keeps sibling lists short

struct World {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::Engine::Scope> scope;

  World() {
    engine::Registry::Global().Register<Looper>("BenchLooper").Op("Tick", &Looper::Tick);
    engine::Content::Files files{{"build.json", R"({"scenes": ["empty"]})"},
                                 {"scenes/empty.json", R"({"name": "Empty"})"}};
    engine = std::make_unique<engine::Engine>(
        engine::LaunchFrom(engine::Content::FromFiles(files, "bench")), engine::EngineConfig{});
    scope = std::make_unique<engine::Engine::Scope>(*engine);
    engine->scenes().LoadSceneNow(0);
  }

  // `count` objects with a Looper each, in groups of kFanOut under `root`.
  std::vector<Looper*> Populate(engine::GameObject& root, int count) {
    std::vector<Looper*> out;
    engine::GameObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
      if (i % kFanOut == 0) group = &engine->CreateObject("G", &root);
      out.push_back(&engine->CreateObject("L", group).AddComponent<Looper>());
    }
    return out;
  }
};

using Clock = std::chrono::steady_clock;

// Adds the time `f` takes to the iteration and to `totalNs`.
template <class F>
void Timed(benchmark::State& state, double& totalNs, F&& f) {
  const auto t0 = Clock::now();
  f();
  const std::chrono::duration<double> d = Clock::now() - t0;
  state.SetIterationTime(d.count());
  totalNs += d.count() * 1e9;
}

void Report(benchmark::State& state, double totalNs, int items) {
  state.counters["ns_per_item"] =
      totalNs / (static_cast<double>(state.iterations()) * static_cast<double>(items));
}

// Calls spread over components, ten each, all falling due in the same frame.
void BM_DelayedCallsDueInOneFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World w;
  auto targets = w.Populate(w.engine->CreateObject("Targets"), n / 10);
  double total = 0;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i)
      targets[static_cast<std::size_t>(i) % targets.size()]->Invoke("Tick", 0.0f);
    Timed(state, total, [&] { w.engine->RunFrame(); });
  }
  Report(state, total, n);
  benchmark::DoNotOptimize(targets.front()->ticks);
}

// n/10 objects, each with a call of its own, destroyed while n unrelated calls are pending.
void BM_DestroyWithUnrelatedCallsPending(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int objects = n / 10;
  World w;
  Looper& busy = w.engine->CreateObject("Busy").AddComponent<Looper>();
  for (int i = 0; i < n; ++i) busy.Invoke("Tick", 1.0e6f);
  double total = 0;
  for (auto _ : state) {
    engine::GameObject& root = w.engine->CreateObject("Doomed");
    for (Looper* l : w.Populate(root, objects)) l->Invoke("Tick", 1.0e6f);
    for (std::size_t g = 0; g < root.childCount(); ++g) w.engine->Destroy(root.child(g));
    Timed(state, total, [&] { w.engine->RunFrame(); });
    w.engine->Destroy(root);
    w.engine->RunFrame();
  }
  Report(state, total, objects);
}

// A tree of n objects, each running one routine (or, for comparison, none), deactivated from its
// root. The difference between the two is the routines' share.
void BM_DeactivateTree(benchmark::State& state, bool routines) {
  const int n = static_cast<int>(state.range(0));
  World w;
  engine::GameObject& root = w.engine->CreateObject("Tree");
  auto loopers = w.Populate(root, n);
  double total = 0;
  for (auto _ : state) {
    root.SetActive(true);
    if (routines) {
      for (Looper* l : loopers) l->StartCoroutine(l->Loop());
    }
    Timed(state, total, [&] { root.SetActive(false); });
    w.engine->RunFrame();
  }
  Report(state, total, n);
}

// n live routines, ten per component, stopped one by one: newest first (the worst order for a
// search from the oldest), or shuffled, where at 100,000 each stop mostly waits on memory: the
// routine's entry and its frame are no longer in a cache.
void BM_StopRoutineAmongMany(benchmark::State& state, bool shuffled) {
  const int n = static_cast<int>(state.range(0));
  World w;
  auto loopers = w.Populate(w.engine->CreateObject("Runners"), n / 10);
  std::mt19937 rng(7);
  std::vector<engine::RoutineHandle> handles;
  double total = 0;
  for (auto _ : state) {
    handles.clear();
    for (int i = 0; i < n; ++i) {
      Looper* l = loopers[static_cast<std::size_t>(i) % loopers.size()];
      handles.push_back(l->StartCoroutine(l->Loop()));
    }
    if (shuffled) {
      std::shuffle(handles.begin(), handles.end(), rng);
    } else {
      std::reverse(handles.begin(), handles.end());
    }
    Timed(state, total, [&] {
      for (engine::RoutineHandle h : handles) loopers.front()->StopCoroutine(h);
    });
    w.engine->RunFrame();
  }
  Report(state, total, n);
}

// Every benchmark here runs at 1,000, 10,000 and 100,000 items.
void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime();
}

BENCHMARK(BM_DelayedCallsDueInOneFrame)->Apply(Sizes);
BENCHMARK(BM_DestroyWithUnrelatedCallsPending)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_DeactivateTree, with_routines, true)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_DeactivateTree, without_routines, false)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_StopRoutineAmongMany, newest_first, false)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_StopRoutineAmongMany, shuffled, true)->Apply(Sizes);

}  // namespace
