// `onslaught sim`'s throughput: the shipped population's players over a few days, played in
// real launches on 1, 2, 4, 8 and every core. Reports simulated player-days and launches per
// second of wall time; the scaling from one core to all is the ratio of the `launches_per_s`
// figures divided by the number of threads. `launches_per_cpu_s` counts launches per second of
// the process's CPU time over all threads: when it holds steady as threads are added, the
// launches do not slow each other down (no shared locks, no contention), and the wall figure
// scales with the cores the machine actually gives.
#include <benchmark/benchmark.h>

#include <ctime>
#include <thread>

#include "app/launch/embedded_content.h"
#include "app/launch/registration.h"
#include "app/sim/scheduler.h"
#include "app/sim/tables.h"

namespace {

constexpr int kPlayers = 480;  // 480 shards: enough to keep every core busy to the end
constexpr int kDays = 3;

app::sim::SimSetup Setup() {
  app::RegisterComponents();
  app::sim::SimSetup s;
  s.content = app::EmbeddedContent();
  s.world = platform::World::Default();
  s.population = app::sim::Population::Default();
  s.variants = {app::sim::Variant::Default()};
  s.players = kPlayers;
  s.days = kDays;
  s.seed = 1;
  return s;
}

void BM_SimPlayerDays(benchmark::State& state) {
  static const app::sim::SimSetup setup = Setup();
  app::sim::ScheduleOptions o;
  o.jobs = static_cast<int>(state.range(0));
  long long launches = 0;
  double cpu = 0.0;
  auto processCpu = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  for (auto _ : state) {
    const double before = processCpu();
    const app::sim::ScheduleResult r = app::sim::RunShards(setup, o);
    launches += r.launches;
    benchmark::DoNotOptimize(r.shards.size());
    cpu += processCpu() - before;
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["player_days_per_s"] =
      benchmark::Counter(kPlayers * kDays * iterations, benchmark::Counter::kIsRate);
  state.counters["launches_per_s"] =
      benchmark::Counter(static_cast<double>(launches), benchmark::Counter::kIsRate);
  state.counters["launches_per_cpu_s"] = static_cast<double>(launches) / std::max(cpu, 1e-9);
  state.counters["threads"] = static_cast<double>(o.jobs);
}

void Threads(benchmark::internal::Benchmark* b) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int n = 1; n < cores; n *= 2) b->Arg(n);
  b->Arg(cores);
}

BENCHMARK(BM_SimPlayerDays)->Apply(Threads)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
