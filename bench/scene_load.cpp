// Loading the gameplay scene of the shipped content: reading and checking the content, and
// creating the scene's objects.
#include <benchmark/benchmark.h>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/launch/launch_from.h"
#include "engine/meta/registry.h"
#include "engine/register_engine.h"
#include "game/register_game.h"
#include "sdk/register_sdk.h"

namespace {

// Each benchmark calls this itself, so either can run alone under a filter. The library may also
// run a benchmark function several times to settle its iteration count, so the same registrations
// are repeated within one process.
void Register() {
  engine::RegisterEngineComponents(engine::Registry::Global());
  sdk::RegisterSdkComponents(engine::Registry::Global());
  game::RegisterGameComponents(engine::Registry::Global());
}

void BM_ReadAndCheckContent(benchmark::State& state) {
  Register();
  // Read once, before the loop, to keep disk access out of the measured time.
  const auto files = engine::Content::ReadDirectory(ONSLAUGHT_CONTENT_DIR);
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Content::FromFiles(files, "content"));
  }
}

void BM_LoadGameplayScene(benchmark::State& state) {
  Register();
  auto content = engine::Content::LoadDirectory(ONSLAUGHT_CONTENT_DIR);
  const int index = content->BuildIndexOf("GamePlay");
  // SkipWithError does not leave the function; without the return, the code below would load scene
  // -1.
  if (index < 0) {
    state.SkipWithError("no GamePlay scene in the content");
    return;
  }
  engine::Engine e(engine::LaunchFrom(content), engine::EngineConfig{});
  // Declared after the engine, so it is destroyed first, while the engine still exists.
  engine::Engine::Scope scope(e);
  std::size_t objects = 0;
  for (auto _ : state) {
    e.scenes().LoadSceneNow(index);
    // Overwritten each time: the counter shows the last load's count, not a sum.
    objects = e.objects().LiveCount();
  }
  state.counters["objects_and_components"] = static_cast<double>(objects);
}

BENCHMARK(BM_ReadAndCheckContent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadGameplayScene)->Unit(benchmark::kMicrosecond);

}  // namespace
