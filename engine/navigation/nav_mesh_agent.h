#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/navigation/nav_mesh_path.h"

namespace engine {

// Moves its object over the navigation mesh toward a destination. Paths are computed at once
// (pathPending is always false). In each navigation step the agent follows its corners: it
// speeds up by `acceleration` up to `speed`, slows down ahead of the end when autoBraking is on
// so that it stops there, turns toward its motion by at most angularSpeed degrees per second,
// and halts `stoppingDistance` short of the end. Reaching the end itself clears the path;
// halting short of it keeps the path. The agent is a point: it does not keep clear of the
// mesh border or of other agents. With updatePosition off it moves only its nextPosition.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  bool isStopped = false;  // holds the agent in place; its path is kept
  bool updatePosition = true;
  bool updateRotation = true;

  NavMeshAgent() = default;
  // A copy has the same settings and no path.
  NavMeshAgent(const NavMeshAgent& other);
  ~NavMeshAgent() override;

  // Computes a path from the agent to target. False (keeping the current path) when the agent
  // is not on the mesh (reported as an error) or the target is off it.
  bool SetDestination(const Vector3& target);
  // Where the current path is meant to end, on the mesh.
  const Vector3& destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }
  // Along the remaining corners; 0 without a path.
  float remainingDistance() const;
  const Vector3& velocity() const { return velocity_; }
  const NavMeshPath& path() const { return path_; }
  // The corner the agent is heading for (its position without a path).
  Vector3 steeringTarget() const;
  // The agent's simulated position (its object's position while updatePosition is on).
  Vector3 nextPosition() const { return updatePosition ? transform().position() : simPosition_; }
  bool isOnNavMesh() const;
  // Moves the agent to the mesh point nearest position, dropping its path; false when position
  // is off the mesh.
  bool Warp(const Vector3& position);
  void ResetPath();

  void OnEnable() override;
  void OnDisable() override;

  // One navigation step (called by NavMeshWorld). An agent without a path, or stopped, only
  // holds where it is.
  void Advance(float deltaTime) {
    if (!(deltaTime > 0.0f)) return;
    if (hasPath_ && !isStopped) {
      Move(deltaTime);
      return;
    }
    simPosition_ = nextPosition();
    velocity_ = Vector3(0.0f);
    currentSpeed_ = 0.0f;
  }

 private:
  friend class NavMeshWorld;
  void Move(float deltaTime);
  float RemainingFrom(const Vector3& position) const;
  void Place(const Vector3& position);

  NavMeshPath path_;
  std::size_t nextCorner_ = 0;
  bool hasPath_ = false;
  Vector3 destination_{0.0f};
  Vector3 velocity_{0.0f};
  float currentSpeed_ = 0.0f;
  Vector3 simPosition_{0.0f};
  uint64_t joinOrder_ = 0;  // while in the world: when it joined; 0 otherwise
};

}  // namespace engine
