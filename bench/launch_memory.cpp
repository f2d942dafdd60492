// Memory over many launches in one run: `onslaught play --launches N` with launches that stop
// at their first check (embedded content and default world, a store kept in memory). Reported:
// the resident set the run added while it ran, read from /proc/self/status when Play returns
// with its summary (goal: the same at 10 and at 100,000 launches), and the whole process's.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "app/launch/play.h"

namespace {

// The process's resident set in kilobytes (VmRSS), 0 where /proc is not there.
double ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6));
  }
  return 0.0;
}

void BM_LaunchMemory(benchmark::State& state) {
  app::PlayOptions options;
  options.launches = static_cast<int>(state.range(0));
  options.launch.until.push_back(app::StopCondition::Parse("time:0"));
  // A first short run, so what every run needs once (registrations, caches) is already there.
  {
    app::PlayOptions warm = options;
    warm.launches = 1;
    app::Play(warm, nullptr);
  }
  double grew = 0.0;
  double resident = 0.0;
  for (auto _ : state) {
    const double before = ResidentKb();
    const app::PlaySummary summary = app::Play(options, nullptr);
    resident = ResidentKb();
    grew = resident - before;
    benchmark::DoNotOptimize(summary.launchCount);
  }
  state.counters["rss_grew_kb"] = grew;
  state.counters["rss_kb"] = resident;
  state.counters["launches"] = static_cast<double>(options.launches);
}
BENCHMARK(BM_LaunchMemory)->Arg(10)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
