/*
 * Runs the shipped GamePlay scene and checks that its world fits together: walking paths between
 * districts, buildings that block line tests, the state in which the player rig opens, and
 * templates that end tasks once they are placed in the scene. The fixture loads the scene and runs
 * one frame before a test body starts, so the tests see objects after their first frame. They
 * query the navigation mesh, the physics and the live components directly, and move objects onto
 * the player instead of steering the player.
 */
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/rendering/camera.h"
#include "game/cameras/vehicle_camera_controller.h"
#include "game/creatures/deer_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_layers.h"
#include "game/kits/minimap/bl_mini_map.h"
#include "game/levels/levels_controller.h"
#include "game/props/sc_fps_counter.h"
#include "game_fixture.h"

#ifndef ONSLAUGHT_CONTENT_DIR
// The two adjacent string literals join at compile time, so ONSLAUGHT_FIXTURES_DIR has to be a
// literal as well.
#define ONSLAUGHT_CONTENT_DIR ONSLAUGHT_FIXTURES_DIR "/../../content"
#endif

namespace gametest {
namespace {

class CityContentTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Start(ONSLAUGHT_CONTENT_DIR, "GamePlay");
    engine().RunFrame();
  }
  // A missing place makes Object throw, so a renamed district fails the test by name instead of
  // yielding some default position.
  engine::Vector3 Place(const std::string& name) {
    return Object("City/Places/" + name).transform().position();
  }
};

TEST_F(CityContentTest, EveryDistrictIsReachableOnFootFromTheStreets) {
  for (const char* place :
       {"Lab", "Harbour", "Park", "Zoo", "JungleEdge", "RiverCrossing", "Camp", "Rooftop"}) {
    SCOPED_TRACE(place);
    engine::NavMeshPath path;
    // A failed assertion here leaves the whole test, so the districts after it in the list and the
    // bridge check do not run.
    ASSERT_TRUE(engine::NavMesh::CalculatePath(Place("Streets"), Place(place),
                                               engine::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
  }
  // The river is crossed by the bridge only: the way to the camp goes over it.
  engine::NavMeshPath path;
  engine::NavMesh::CalculatePath(Place("Streets"), Place("Camp"), engine::NavMesh::AllAreas, path);
  bool overBridge = false;
  // Only the path's corners are looked at, not the segments between them: a corner at x = -30
  // counts, but a straight run from -50 to 0 with no corner in the band would not.
  for (const auto& c : path.corners) overBridge |= c.x >= -40.0f && c.x <= -20.0f;
  EXPECT_TRUE(overBridge);
  engine::NavMeshHit hit;
  EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 30}, hit, 0.5f));  // the river itself
}

TEST_F(CityContentTest, BuildingsBlockLineTestsAndTheRigStartsOnFoot) {
  engine::RaycastHit hit;
  // The mask has just the buildings layer's bit set, so props or characters standing on the line
  // cannot decide either result.
  EXPECT_TRUE(
      engine::Physics::Linecast({-150, 5, -80}, {150, 5, -80}, hit, 1 << game::kBuildingsLayer));
  EXPECT_FALSE(engine::Physics::Linecast({-30, 1, -110}, {-30, 1, 100}, hit,
                                         1 << game::kBuildingsLayer));  // down the main street

  EXPECT_TRUE(Object("Player/Gorilla").activeSelf());
  EXPECT_FALSE(Object("Player/FirstPerson").activeSelf());
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(&engine::Camera::main()->gameObject(), &Object("ThirdPersonCamera"));
  // Level 2 opens with its fly-over: the camera holds on the fly-over's camera point.
  EXPECT_EQ(Object("ThirdPersonCamera").GetComponent<game::VehicleCameraController>()->target.Get(),
            &Object("GameController/Levels/Level2/CameraViewTask_City/CameraPoint"));
  auto* gc = game::GameController::instance().Get();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(gc->bl_MiniMapScript->m_Target.Get(), &Object("Player/Gorilla"));
  EXPECT_TRUE(gc->HorsePrefab != nullptr);
  EXPECT_EQ(engine().FindObjectsOfType<game::DeerController>().size(), 8u);
  EXPECT_NE(Object("Herd/Deer1").GetComponent<game::DeerController>(),
            nullptr);  // in its spawner's place
  EXPECT_NE(game::SC_FPSCounter::Instance().Get(), nullptr);
  // The log listener is attached before the scene loads, so messages from loading count here too.
  EXPECT_EQ(CountLevel(engine::LogLevel::Warning) + CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(CityContentTest, PickUpAndDestinationTemplatesWorkUnderATask) {
  auto& levels = *game::GameController::instance()->m_levelController;
  ASSERT_EQ(levels.m_level.currentTaskNo, 0);
  // Reads currentTaskNo afresh on each call, so the second use below yields the object of the task
  // that follows the key's.
  auto taskObject = [&] {
    return levels.m_level.m_TaskObjects[static_cast<std::size_t>(levels.m_level.currentTaskNo)];
  };
  engine::GameObject& task = *taskObject();
  engine::GameObject& key = engine().Instantiate(*engine().content().Template("KeyPickup"), &task);
  // With the key put exactly where the gorilla stands, the pick-up needs no walking and two frames
  // are enough.
  key.transform().SetPosition(Object("Player/Gorilla").transform().position());
  RunFrames(2);
  EXPECT_GT(levels.m_level.currentTaskNo, 0);  // the key ended the task at once

  const int afterKey = levels.m_level.currentTaskNo;
  engine::GameObject& next = *taskObject();
  engine::GameObject& spot =
      engine().Instantiate(*engine().content().Template("ParkingSpot"), &next);
  spot.transform().SetPosition(Object("Player/Gorilla").transform().position());
  // RunUntil takes a time since launch, not a duration, hence the current time is added; 2.0 s
  // leaves half a second beyond the 1.5 s wait.
  RunUntil(engine().time().time + 2.0);
  EXPECT_FALSE(spot.activeSelf());
  EXPECT_TRUE(spot.GetComponent<game::bl_MiniMapItem>()->removed);
  EXPECT_GT(levels.m_level.currentTaskNo, afterKey);  // 1.5 s later the ride (here on foot) ended
}

}  // namespace
}  // namespace gametest
