// Throughput of the preferences store: durable writes to a file, and reads from the mirror.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/preferences_store.h"

namespace {

namespace fs = std::filesystem;

// A fresh store file in a private temporary folder, removed when the benchmark ends.
class TempStore {
 public:
  // The process id and benchmark name keep simultaneous runs and the benchmarks of one run in
  // separate folders.
  explicit TempStore(const std::string& name)
      : dir_(fs::temp_directory_path() /
             ("onslaught_prefs_bench_" + std::to_string(getpid()) + "_" + name)) {
    // An earlier process with the same id may have left its folder behind.
    fs::remove_all(dir_);
    store_ = engine::PreferencesStore::Open(dir_ / "prefs.db");
  }
  // A copy would delete the same folder a second time.
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;
  ~TempStore() {
    // The store is destroyed before its folder is removed; left to member destruction, it would
    // outlive the files.
    store_.reset();
    // The error-code overload reports failure without throwing, which in a destructor would end
    // the program.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  engine::PreferencesStore& Store() { return *store_; }

 private:
  fs::path dir_;
  std::unique_ptr<engine::PreferencesStore> store_;
};

std::vector<std::string> MakeKeys(size_t count) {
  std::vector<std::string> keys;
  for (size_t i = 0; i < count; ++i) keys.push_back("settings.key." + std::to_string(i));
  return keys;
}

// Cycles through 64 keys with a rising value, so a key gets a new value at each visit: the first
// gets 0, then 64, then 128.
void BM_PrefsSetInt(benchmark::State& state) {
  TempStore temp("set_int");
  const auto keys = MakeKeys(64);
  int i = 0;
  for (auto _ : state) {
    temp.Store().SetInt(keys[static_cast<size_t>(i) % keys.size()], i);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetInt)->UseRealTime();  // each write waits for the disk

void BM_PrefsSetFloat(benchmark::State& state) {
  TempStore temp("set_float");
  const auto keys = MakeKeys(64);
  int i = 0;
  for (auto _ : state) {
    temp.Store().SetFloat(keys[static_cast<size_t>(i) % keys.size()], static_cast<float>(i) * 0.5f);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetFloat)->UseRealTime();

// Every key is written before timing starts, so each read finds a stored value.
void BM_PrefsGetInt(benchmark::State& state) {
  TempStore temp("get_int");
  const auto keys = MakeKeys(static_cast<size_t>(state.range(0)));
  for (size_t k = 0; k < keys.size(); ++k) temp.Store().SetInt(keys[k], static_cast<int>(k));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(temp.Store().GetInt(keys[i % keys.size()]));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
// Two store sizes show whether read cost depends on the number of keys.
BENCHMARK(BM_PrefsGetInt)->Arg(16)->Arg(1024);

}  // namespace
