// The gameplay scene with the whole city: one frame with the gorilla walking and the herd
// animating (and its ratio to a frame of an empty scene), a navigation path across the city, a
// line test against the city's buildings and the third-person camera's occlusion step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/launch/registration.h"
#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/launch/launch_from.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics.h"
#include "game/cameras/vehicle_camera_controller.h"
#include "game/gameplay/game_layers.h"

namespace {

constexpr engine::Vector3 kStreetStart{-30.0f, 0.0f, -110.0f};

struct City {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::Engine::Scope> scope;

  City() {
    app::RegisterComponents();
    auto content = engine::Content::LoadDirectory(ONSLAUGHT_CONTENT_DIR);
    const int gameplay = content->BuildIndexOf("GamePlay");
    engine = std::make_unique<engine::Engine>(engine::LaunchFrom(content), engine::EngineConfig{});
    scope = std::make_unique<engine::Engine::Scope>(*engine);
    engine->scenes().LoadSceneNow(gameplay);
    // The player keeps walking the main street on foot: no pick-up changes the body.
    engine->FindByPath("Pickups")->SetActive(false);
    engine->SetInputStep(
        [this] { engine->State<engine::InputSystem>().SetAxis("Vertical", 1.0f); });
    engine->RunFrame();
  }
  engine::GameObject& gorilla() { return *engine->FindByPath("Player/Gorilla"); }
};

// Simulated nanoseconds of one frame of an empty scene, measured on the spot.
double EmptyFrameNanoseconds() {
  engine::Content::Files files{{"build.json", R"({"scenes": ["empty"]})"},
                               {"scenes/empty.json", R"({"name": "Empty"})"}};
  engine::Engine e(engine::LaunchFrom(engine::Content::FromFiles(files, "bench")),
                   engine::EngineConfig{});
  engine::Engine::Scope scope(e);
  e.scenes().LoadSceneNow(0);
  constexpr int kFrames = 200000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) e.RunFrame();
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
  return took.count() / kFrames;
}

void BM_EmptySceneFrame(benchmark::State& state) {
  engine::Content::Files files{{"build.json", R"({"scenes": ["empty"]})"},
                               {"scenes/empty.json", R"({"name": "Empty"})"}};
  engine::Engine e(engine::LaunchFrom(engine::Content::FromFiles(files, "bench")),
                   engine::EngineConfig{});
  engine::Engine::Scope scope(e);
  e.scenes().LoadSceneNow(0);
  for (auto _ : state) e.RunFrame();
}

void BM_CityFrameWalking(benchmark::State& state) {
  const double empty = EmptyFrameNanoseconds();
  City city;
  int frames = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // Back to the start of the street every 20 s of walking.
    if (++frames % 1200 == 0) city.gorilla().transform().SetPosition(kStreetStart);
    city.engine->RunFrame();
  }
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
  const double perFrame = took.count() / static_cast<double>(state.iterations());
  state.counters["ns_per_frame"] = perFrame;
  state.counters["ratio_to_empty_frame"] = perFrame / empty;
  state.counters["x_real_time"] = (1e9 / 60.0) / perFrame;
}

void BM_CityPathAcross(benchmark::State& state) {
  City city;
  engine::NavMeshPath path;
  for (auto _ : state) {
    // From the south end of the main street over the bridge to the camp in the north.
    engine::NavMesh::CalculatePath(kStreetStart, {0.0f, 0.0f, 150.0f}, engine::NavMesh::AllAreas,
                                   path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
}

void BM_CityLineTest(benchmark::State& state) {
  City city;
  const int buildings = 1 << game::kBuildingsLayer;
  engine::RaycastHit hit;
  bool any = false;
  for (auto _ : state) {
    any =
        engine::Physics::Linecast({-150.0f, 5.0f, -100.0f}, {150.0f, 5.0f, 100.0f}, hit, buildings);
    benchmark::DoNotOptimize(hit.distance);
  }
  state.counters["hit"] = any ? 1.0 : 0.0;
}

void BM_CameraOcclusionStep(benchmark::State& state) {
  City city;
  auto* cam =
      city.engine->FindByPath("ThirdPersonCamera")->GetComponent<game::VehicleCameraController>();
  // The gorilla right behind a block: the follow camera is pulled in front of it every step.
  city.gorilla().transform().SetPosition({-30.0f, 0.0f, -30.0f});
  city.engine->RunFrame();
  for (auto _ : state) cam->LateUpdate();
}

BENCHMARK(BM_EmptySceneFrame);
BENCHMARK(BM_CityFrameWalking);
BENCHMARK(BM_CityPathAcross);
BENCHMARK(BM_CityLineTest);
BENCHMARK(BM_CameraOcclusionStep);

}  // namespace
