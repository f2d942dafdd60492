/*
 * Walks an agent along the corners of a path across the navigation mesh. SetDestination finds the
 * agent on the world's mesh and stores the corners FindPath returns; Move then picks a speed for
 * each step, uses up corners and writes the new position through Place. nextCorner_ is the
 * progress marker shared by the distance, steering and movement code. OnEnable joins the
 * NavMeshWorld, and OnDisable leaves it and drops the path.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/navigation/nav_mesh_world.h"

namespace engine {
namespace {
constexpr float kArriveDistance = 1e-4f;
}  // namespace

// joinOrder_, the path and the motion state keep their defaults, so the copy counts as outside the
// world until it joins by itself.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed(other.speed),
      angularSpeed(other.angularSpeed),
      acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance),
      autoBraking(other.autoBraking),
      isStopped(other.isStopped),
      updatePosition(other.updatePosition),
      updateRotation(other.updateRotation) {}

NavMeshAgent::~NavMeshAgent() {
  // Gone without a disable step (a scene torn down wholesale): it leaves the world here. Only a
  // member of a live world has an order: the world clears it when it goes first.
  if (joinOrder_ != 0) engine().State<NavMeshWorld>().Leave(*this);
}

float NavMeshAgent::RemainingFrom(const Vector3& position) const {
  if (!hasPath_ || nextCorner_ >= path_.corners.size()) return 0.0f;
  const auto& c = path_.corners;
  // With the next corner 3 away and the last one 4 beyond it, the sum is 7.
  float sum = glm::distance(position, c[nextCorner_]);
  for (std::size_t i = nextCorner_ + 1; i < c.size(); ++i) sum += glm::distance(c[i - 1], c[i]);
  return sum;
}

float NavMeshAgent::remainingDistance() const {
  return RemainingFrom(nextPosition());
}

Vector3 NavMeshAgent::steeringTarget() const {
  if (hasPath_ && nextCorner_ < path_.corners.size()) return path_.corners[nextCorner_];
  return nextPosition();
}

bool NavMeshAgent::isOnNavMesh() const {
  if (!isActiveAndEnabled()) return false;
  NavMeshWorld& world = engine().State<NavMeshWorld>();
  return world.mesh().Locate(nextPosition(), world.queryDistance).has_value();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  // Where the agent stands on the mesh (as isOnNavMesh finds it) is where the path starts.
  NavMeshWorld& world = engine().State<NavMeshWorld>();
  const NavMeshData& mesh = world.mesh();
  const auto from =
      isActiveAndEnabled() ? mesh.Locate(nextPosition(), world.queryDistance) : std::nullopt;
  if (!from) {
    engine().log().Write(LogLevel::Error,
                         "SetDestination can only be called on an active agent that has been "
                         "placed on a NavMesh (" +
                             gameObject().Path() + ")");
    return false;
  }
  NavMeshData::PathResult r = mesh.FindPath(*from, target, world.queryDistance);
  // Nothing has been written yet, so an invalid result leaves the current path running. A partial
  // path is accepted.
  if (r.status == NavMeshPathStatus::PathInvalid) return false;
  path_.status = r.status;
  path_.corners = std::move(r.corners);
  // Corner 0 is where the path starts, so the agent heads for corner 1. currentSpeed_ is left
  // alone: a new destination given on the move does not restart the acceleration.
  nextCorner_ = 1;
  hasPath_ = true;
  destination_ = r.target;
  return true;
}

void NavMeshAgent::ResetPath() {
  path_.ClearCorners();
  nextCorner_ = 0;
  hasPath_ = false;
  velocity_ = Vector3(0.0f);
  currentSpeed_ = 0.0f;
}

void NavMeshAgent::Place(const Vector3& position) {
  // Written even while the transform is driven, so nextPosition() continues from here if
  // updatePosition is switched off.
  simPosition_ = position;
  if (updatePosition) transform().SetPosition(position);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  NavMeshWorld& world = engine().State<NavMeshWorld>();
  const auto found = world.mesh().Locate(position, world.queryDistance);
  if (!found) return false;
  ResetPath();
  Place(found->point);
  return true;
}

void NavMeshAgent::OnEnable() {
  simPosition_ = transform().position();
  engine().State<NavMeshWorld>().Join(*this);
}

void NavMeshAgent::OnDisable() {
  engine().State<NavMeshWorld>().Leave(*this);
  ResetPath();
}

void NavMeshAgent::Move(float deltaTime) {
  const Vector3 start = nextPosition();
  const auto& corners = path_.corners;
  const float stopAt = std::max(0.0f, stoppingDistance);
  const float remaining = RemainingFrom(start);
  const float toGo = remaining - stopAt;
  if (toGo > kArriveDistance && nextCorner_ < corners.size()) {
    // Speed: up by acceleration toward `speed`; with autoBraking no faster than lets the agent
    // stop at the end at the same rate.
    const float accel = std::max(0.0f, acceleration);
    float wanted = std::max(0.0f, speed);
    // With acceleration 8 and 1 unit to go the cap is sqrt(16) = 4, and braking from 4 at rate 8
    // takes exactly that 1 unit.
    if (autoBraking) wanted = std::min(wanted, std::sqrt(2.0f * accel * toGo));
    // Acceleration limits speeding up only; a lower wanted speed applies at once.
    currentSpeed_ =
        wanted < currentSpeed_ ? wanted : std::min(wanted, currentSpeed_ + accel * deltaTime);
    float step = std::min(currentSpeed_ * deltaTime, toGo);
    Vector3 p = start;
    while (step > 0.0f && nextCorner_ < corners.size()) {
      const Vector3 to = corners[nextCorner_] - p;
      const float d = glm::length(to);
      // One step may pass several corners: with 1.0 to spend and a corner 0.4 away, 0.6 carries on
      // along the next leg. As step is above 0 here, a corner at distance 0 takes this branch and
      // the division below never sees d = 0.
      if (d <= step) {
        p = corners[nextCorner_];
        step -= d;
        ++nextCorner_;
      } else {
        p += to * (step / d);
        step = 0.0f;
      }
    }
    // The division relies on Advance, which returns early unless deltaTime is above 0.
    velocity_ = (p - start) / deltaTime;
    Place(p);
    if (updateRotation) {
      const Vector3 flat(velocity_.x, 0.0f, velocity_.z);
      if (glm::length(flat) > 1e-6f) {
        const Quaternion want = Quat::LookRotation(flat);
        transform().SetRotation(
            Quat::RotateTowards(transform().rotation(), want, angularSpeed * deltaTime));
      }
    }
  }
  // Arrival: at the end the path is done; short of it by stoppingDistance the agent holds.
  const float left = RemainingFrom(nextPosition());
  if (nextCorner_ >= corners.size() || left <= kArriveDistance) {
    // Within tolerance but short of the last corner: snap onto it before ResetPath empties the
    // list that corners refers to.
    if (nextCorner_ < corners.size()) Place(corners.back());
    ResetPath();
  } else if (left - stopAt <= kArriveDistance) {
    velocity_ = Vector3(0.0f);
    currentSpeed_ = 0.0f;
  }
}

}  // namespace engine
