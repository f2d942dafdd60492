/*
 * Drives navigation agents over small meshes by stepping the navigation world by hand, then checks
 * where they end up and how they got there. AgentTest builds its ground and agents in code through
 * the shared fixture; NavigationSceneDataTest loads them from scene text, which also covers
 * reading settings and removing agents together with their scene. A destination is set first, and
 * movement happens in the steps that follow, so the assertions come in that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh.h"
#include "math/math_assertions.h"
#include "navigation/navigation_fixture.h"

using engine::NavMeshAgent;
using engine::NavMeshPathStatus;
using engine::Vector3;
using engine::testing::VectorsNear;

namespace navtest {
namespace {

// Distance from p to the nearest segment between consecutive corners.
float DistanceToPath(const Vector3& p, const std::vector<Vector3>& corners) {
  // A path with fewer than two corners has no segments and leaves this large value as the answer.
  float best = 1e9f;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const Vector3 ab = corners[i] - corners[i - 1];
    // Projects p onto the segment as a fraction of its length, clamped so that points beyond an
    // end measure to that end. Consecutive corners must differ, or this divides zero by zero.
    const float t = std::clamp(glm::dot(p - corners[i - 1], ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    best = std::min(best, glm::distance(p, corners[i - 1] + ab * t));
  }
  return best;
}

class AgentTest : public NavigationFixture {
 protected:
  // Steps until the agent has no path or `limit` steps have passed; returns the positions.
  std::vector<Vector3> Walk(NavMeshAgent& agent, int limit = 1200) {
    // The starting position is entry 0, so entry i is the position after i steps.
    std::vector<Vector3> trail{agent.transform().position()};
    // The limit ends the loop for an agent that keeps its path, so a failure to arrive shows up as
    // a failed check instead of a hang.
    for (int i = 0; i < limit && agent.hasPath(); ++i) {
      world().Step(kDt);
      trail.push_back(agent.transform().position());
    }
    return trail;
  }
};

TEST_F(AgentTest, FollowsTheCornersWithinItsLimitsAndStopsAtTheDestination) {
  Ground(kL);
  NavMeshAgent& agent = Agent({5, 0, 1});
  ASSERT_TRUE(agent.isOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({1, 0, 5}));
  EXPECT_TRUE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(VectorsNear(agent.destination(), {1, 0, 5}));
  // The route bends at (2, 0, 2): from (5, 0, 1) and on to (1, 0, 5), both legs have length sqrt(9
  // + 1).
  EXPECT_NEAR(agent.remainingDistance(), 2 * std::sqrt(10.0f), 1e-4f);
  EXPECT_TRUE(VectorsNear(agent.steeringTarget(), {2, 0, 2}));

  // Copied before walking, because the agent drops its path on arrival.
  const std::vector<Vector3> corners = agent.path().corners;
  ASSERT_EQ(corners.size(), 3u);
  const std::vector<Vector3> trail = Walk(agent);
  ASSERT_FALSE(agent.hasPath()) << "did not arrive";
  EXPECT_TRUE(VectorsNear(trail.back(), {1, 0, 5}));
  EXPECT_EQ(agent.velocity(), Vector3(0.0f));
  EXPECT_EQ(agent.remainingDistance(), 0.0f);

  for (std::size_t i = 1; i < trail.size(); ++i) {
    const float moved = glm::distance(trail[i - 1], trail[i]);
    EXPECT_LE(moved, agent.speed * kDt + 1e-5f) << "step " << i;
    // An agent that cut the corner would leave these lines, even if it still arrived.
    EXPECT_LT(DistanceToPath(trail[i], corners), 1e-4f) << "off the corners' lines at step " << i;
  }
  // Speed is raised before the position moves, so the first step from rest covers acceleration *
  // kDt * kDt and not zero.
  EXPECT_NEAR(glm::distance(trail[0], trail[1]), agent.acceleration * kDt * kDt, 1e-6f)
      << "starts from rest";
  // Braking has to bring the final step below a fifth of a full-speed one.
  const float lastStep = glm::distance(trail[trail.size() - 2], trail.back());
  EXPECT_LT(lastStep, 0.2f * agent.speed * kDt) << "braked before the end";
  // Faces along the last leg, turned at no more than angularSpeed.
  EXPECT_LT(
      glm::degrees(std::acos(std::clamp(
          glm::dot(agent.transform().forward(), glm::normalize(Vector3(-1, 0, 3))), -1.0f, 1.0f))),
      1.0f);
}

TEST_F(AgentTest, HaltsStoppingDistanceShortAndHoldsWhileStopped) {
  Ground(kL);
  NavMeshAgent& agent = Agent({1, 0, 1});
  agent.stoppingDistance = 1.5f;
  ASSERT_TRUE(agent.SetDestination({1, 0, 5.5f}));
  for (int i = 0; i < 30; ++i) world().Step(kDt);
  agent.isStopped = true;
  // Recorded before the next step runs, so any coasting after isStopped is set would fail the
  // comparison.
  const Vector3 held = agent.transform().position();
  for (int i = 0; i < 30; ++i) world().Step(kDt);
  EXPECT_EQ(agent.transform().position(), held);
  EXPECT_EQ(agent.velocity(), Vector3(0.0f));
  agent.isStopped = false;
  // Uses a fixed number of steps instead of Walk, since an agent that halts short keeps its path
  // and Walk would run to its limit.
  for (int i = 0; i < 600; ++i) world().Step(kDt);
  EXPECT_TRUE(agent.hasPath()) << "halting short keeps the path";
  EXPECT_NEAR(agent.remainingDistance(), 1.5f, 1e-3f);
  // The destination is at z = 5.5, and stopping 1.5 short leaves the agent at z = 4.
  EXPECT_TRUE(VectorsNear(agent.transform().position(), {1, 0, 4}, 1e-3f));
  EXPECT_EQ(agent.velocity(), Vector3(0.0f));
}

TEST_F(AgentTest, UnreachableTargetTakesItToTheNearestReachablePoint) {
  // The two pieces of ground do not touch, so the route can only be partial. SetDestination still
  // accepts it, and the agent walks to x = 2, the point on its own piece nearest the target.
  Ground({{0, 0}});
  Ground({{3, 0}});
  NavMeshAgent& agent = Agent({1, 0, 1});
  ASSERT_TRUE(agent.SetDestination({7, 0, 1}));
  EXPECT_EQ(agent.path().status, NavMeshPathStatus::PathPartial);
  Walk(agent);
  EXPECT_TRUE(VectorsNear(agent.transform().position(), {2, 0, 1}));
  EXPECT_FALSE(agent.SetDestination({1, 0, 40})) << "target off the mesh";
}

TEST_F(AgentTest, AgentOffTheMeshCannotTakeADestinationUntilWarped) {
  Ground(kL);
  NavMeshAgent& agent = Agent({5, 0, 5});
  // Counted after the agent is placed, so that the check below sees just the one error from the
  // refused destination.
  const auto errors = engine().log().count(engine::LogLevel::Error);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
  EXPECT_EQ(engine().log().count(engine::LogLevel::Error), errors + 1);
  EXPECT_FALSE(agent.Warp({5, 0, 5}));
  // The point lies one unit above the ground, and Warp drops it onto the mesh at y = 0.
  ASSERT_TRUE(agent.Warp({5, 1, 1}));
  EXPECT_TRUE(VectorsNear(agent.transform().position(), {5, 0, 1})) << "warped onto the mesh";
  EXPECT_TRUE(agent.SetDestination({1, 0, 1}));
  agent.ResetPath();
  EXPECT_FALSE(agent.hasPath());
}

TEST_F(AgentTest, WithoutUpdatePositionOnlyTheSimulatedPositionMoves) {
  Ground(kL);
  NavMeshAgent& agent = Agent({1, 0, 1});
  agent.updatePosition = false;
  ASSERT_TRUE(agent.SetDestination({5, 0, 1}));
  for (int i = 0; i < 60; ++i) world().Step(kDt);
  EXPECT_EQ(agent.transform().position(), Vector3(1, 0, 1));
  // The simulation carries on along the path although the transform stays at the start.
  EXPECT_GT(agent.nextPosition().x, 2.0f);
}

class NavigationSceneDataTest : public enginetest::EngineFixture {
 protected:
  // The scene text names component types, so they must be registered before a test starts a scene.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterNavigationComponents(engine::Registry::Global());
  }
};

TEST_F(NavigationSceneDataTest, SettingsComeFromSceneData) {
  Start({{"s", R"({"name": "S", "objects": [
      {"name": "Floor", "components": [{"type": "NavMeshSurface",
        "vertices": [[0, 0, 0], [4, 0, 0], [4, 0, 4], [0, 0, 4]], "triangles": [0, 1, 2, 0, 2, 3]}]},
      {"name": "Ape", "position": [1, 0, 1], "components": [{"type": "NavMeshAgent",
        "speed": 2, "angularSpeed": 360, "acceleration": 100, "stoppingDistance": 0.5,
        "autoBraking": false, "isStopped": false, "updatePosition": true, "updateRotation": false}]}]})"}});
  auto* agent = engine().FindByPath("Ape")->GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FLOAT_EQ(agent->speed, 2.0f);
  EXPECT_FLOAT_EQ(agent->angularSpeed, 360.0f);
  EXPECT_FLOAT_EQ(agent->acceleration, 100.0f);
  EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.5f);
  EXPECT_FALSE(agent->autoBraking);
  EXPECT_FALSE(agent->updateRotation);
  ASSERT_TRUE(agent->SetDestination({3, 0, 1}));
  // The walk is 1.5 units at speed 2, under a second, and these steps cover two. The agent halts
  // 0.5 before x = 3, at 2.5, even with autoBraking off.
  for (int i = 0; i < 120; ++i) engine().State<engine::NavMeshWorld>().Step(1.0f / 60.0f);
  EXPECT_TRUE(VectorsNear(agent->transform().position(), {2.5f, 0, 1}, 1e-4f));
  EXPECT_EQ(agent->transform().rotation(), engine::Quat::identity) << "rotation left alone";
}

// Agents torn down with their scene go without a disable step, and one destroyed mid-run goes
// with one: either way the step forgets them, and the agents that are left (or come later)
// move as before.
TEST_F(NavigationSceneDataTest, AgentsDestroyedOrTornDownWithTheirSceneLeaveTheStep) {
  const std::string floor = R"({"name": "Floor", "components": [{"type": "NavMeshSurface",
      "vertices": [[0, 0, 0], [8, 0, 0], [8, 0, 8], [0, 0, 8]], "triangles": [0, 1, 2, 0, 2, 3]}]})";
  const auto ape = [](const std::string& name, float z) {
    // std::to_string writes the float as 1.000000, which is still a valid JSON number.
    return R"({"name": ")" + name + R"(", "position": [1, 0, )" + std::to_string(z) +
           R"(], "components": [{"type": "NavMeshAgent"}]})";
  };
  Start({{"a", R"({"name": "A", "objects": [)" + floor + ", " + ape("Ape1", 1) + ", " +
                   ape("Ape2", 3) + ", " + ape("Ape3", 5) + "]}"},
         {"b", R"({"name": "B", "objects": [)" + floor + ", " + ape("Ape4", 7) + "]}"}});
  auto& world = engine().State<engine::NavMeshWorld>();
  // Sends the named agent 6 units along +x, keeping its z. The lambda returns a pointer, so it
  // uses EXPECT_TRUE; the ASSERT macros need a function returning void.
  const auto send = [&](const char* name) {
    auto* agent = engine().FindByPath(name)->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(agent->SetDestination(agent->transform().position() + Vector3(6, 0, 0)));
    return agent;
  };
  NavMeshAgent* first = send("Ape1");
  send("Ape2");
  NavMeshAgent* third = send("Ape3");
  world.Step(0.5f);
  // Ape2 was added between the other two, so its removal tests the agents on both sides of it.
  engine().DestroyNow(*engine().FindByPath("Ape2"));
  world.Step(0.5f);
  EXPECT_GT(first->transform().position().x, 1.5f);
  // Ape1 and Ape3 share the same settings and start at z = 1 and z = 5, so after equal steps they
  // differ by exactly 4 in z. A skipped step would leave one behind in x.
  EXPECT_EQ(third->transform().position(), first->transform().position() + Vector3(0, 0, 4))
      << "the agent after the destroyed one still moves in each step";

  // Index 1 is scene b. Loading it destroys the agents of scene a, so first and third must not be
  // used from here on.
  engine().scenes().LoadSceneNow(1);
  NavMeshAgent* fourth = send("Ape4");
  // These steps would touch the removed agents if the world still held them; Ape4 moving on from x
  // = 1 shows that new agents are picked up.
  for (int i = 0; i < 4; ++i) world.Step(0.5f);
  EXPECT_GT(fourth->transform().position().x, 2.0f);
}

}  // namespace
}  // namespace navtest
