// The platform seam's queue of stand-in answers: posting answers and delivering them when they
// fall due, per answer, at 1,000, 10,000 and 100,000 answers pending.
#include "platform/core/delivery_queue.h"

#include <benchmark/benchmark.h>

namespace {

using platform::DeliveryQueue;
using platform::DeliverySlot;

// N answers with spread due times, every one delivered by one drain.
void BM_PostAndDrainAll(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::size_t delivered = 0;
  for (auto _ : state) {
    DeliveryQueue q;
    bool onMain = true;
    for (std::size_t i = 0; i < n; ++i) {
      q.Post(static_cast<double>(i % 97) * 0.01,
             i % 5 == 0 ? DeliverySlot::OffMainThread : DeliverySlot::MainThread, {},
             [&delivered] { ++delivered; });
    }
    q.Drain(10.0, onMain);
  }
  benchmark::DoNotOptimize(delivered);
  state.counters["ns_per_answer"] =
      benchmark::Counter(static_cast<double>(state.iterations() * n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// N answers pending far in the future while one answer a frame falls due: the cost of a frame's
// drain must not grow with what is pending.
void BM_DrainOneAmongMany(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  DeliveryQueue q;
  bool onMain = true;
  int delivered = 0;
  for (std::size_t i = 0; i < n; ++i)
    q.Post(1e6 + static_cast<double>(i), DeliverySlot::MainThread, {}, [] {});
  double now = 0.0;
  for (auto _ : state) {
    q.Post(now, DeliverySlot::MainThread, {}, [&delivered] { ++delivered; });
    q.Drain(now, onMain);
    now += 1.0 / 60.0;
  }
  benchmark::DoNotOptimize(delivered);
  state.counters["ns_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PostAndDrainAll)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_DrainOneAmongMany)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
