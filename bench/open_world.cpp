// One frame of the open world with all its actors (the patrols on their routes, the herd, the
// horses, the jails, the respawners, the rig walking the main street) beside one frame of the
// busiest story level (level 10's six guards coming at the first-person player, the herd of the
// city around them). Reported per benchmark: nanoseconds per simulated frame and times real
// time at 60 frames a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/launch/registration.h"
#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/launch/launch_from.h"
#include "game/kits/fps/fps_player.h"
#include "game/levels/levels_controller.h"

namespace {

struct Scene {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::Engine::Scope> scope;

  explicit Scene(const std::string& name) {
    app::RegisterComponents();
    auto content = engine::Content::LoadDirectory(ONSLAUGHT_CONTENT_DIR);
    const int index = content->BuildIndexOf(name);
    engine = std::make_unique<engine::Engine>(engine::LaunchFrom(content), engine::EngineConfig{});
    scope = std::make_unique<engine::Engine::Scope>(*engine);
    engine->scenes().LoadSceneNow(index);
  }
  // The players take hits without ever being offered the second chance (which pauses).
  void NoOffers() {
    for (auto* p : engine->FindObjectsOfType<game::FPSPlayer>(true)) p->healthOfferShown = true;
  }
  void Run(double seconds) {
    const double end = engine->time().time + seconds;
    while (engine->time().time < end) engine->RunFrame();
  }
};

void Measure(benchmark::State& state, Scene& scene) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) scene.engine->RunFrame();
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
  const double perFrame = took.count() / static_cast<double>(state.iterations());
  state.counters["ns_per_frame"] = perFrame;
  state.counters["x_real_time"] = (1e9 / 60.0) / perFrame;
}

void BM_OpenWorldFrame(benchmark::State& state) {
  Scene city("OpenWorld");
  city.NoOffers();
  // The gorilla walks up the main street while the city lives around it.
  city.engine->SetInputStep(
      [&city] { city.engine->State<engine::InputSystem>().SetAxis("Vertical", 1.0f); });
  city.Run(5.0);
  Measure(state, city);
}

void BM_BusiestStoryLevelFrame(benchmark::State& state) {
  Scene gameplay("GamePlay");
  auto* flow = gameplay.engine->FindObjectOfType<game::LevelsController>(true);
  flow->currentLevel = 10;  // taken when the flow starts, in the first frame
  gameplay.engine->RunFrame();
  flow->ChangeTask();  // past the fly-over: the six guards come out
  gameplay.NoOffers();
  gameplay.Run(20.0);
  Measure(state, gameplay);
}

BENCHMARK(BM_OpenWorldFrame);
BENCHMARK(BM_BusiestStoryLevelFrame);

}  // namespace
