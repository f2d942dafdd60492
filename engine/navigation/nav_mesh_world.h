#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/navigation/nav_mesh_data.h"
#include "engine/navigation/nav_mesh_ground.h"
#include "engine/navigation/nav_mesh_hit.h"
#include "engine/navigation/nav_mesh_path.h"

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

// One engine's navigation: the mesh made of every enabled surface (rebuilt when surfaces come
// or go), and the agents in the order they were enabled. Reach it with
// `Engine::Current().State<NavMeshWorld>()` or through the NavMesh facade.
class NavMeshWorld final : public FrameSystem {
 public:
  NavMeshWorld() = default;
  ~NavMeshWorld() override;
  NavMeshWorld(const NavMeshWorld&) = delete;
  NavMeshWorld& operator=(const NavMeshWorld&) = delete;

  // --- frame loop
  Points framePoints() const override { return Bit(FramePoint::Navigation); }
  void OnFramePoint(FramePoint point, Engine& engine) override;

  // How far from the mesh a path's ends and an agent may be and still count as on it.
  float queryDistance = 2.0f;

  // --- membership (surfaces and agents call these when enabled and disabled)
  void Join(NavMeshSurface& surface);
  void Leave(NavMeshSurface& surface);
  void Refresh(NavMeshSurface& surface);
  void Join(NavMeshAgent& agent);
  void Leave(NavMeshAgent& agent);

  // The frame's navigation step: each enabled agent moves along its path by deltaTime.
  void Step(float deltaTime);

  const NavMeshData& mesh();
  // A path between two points within queryDistance of the mesh: true for a complete or partial
  // path; false (status invalid, no corners) otherwise.
  bool CalculatePath(const Vector3& start, const Vector3& end, NavMeshPath& path);
  // The mesh point for `point` within maxDistance: straight below or above it when the mesh
  // is there, else the nearest (see NavMeshData::Locate).
  bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance);
  // The height of the mesh straight below or above `point` within maxDistance (the nearest such,
  // as SamplePosition finds it first); nothing where no mesh lies below or above. Answers from a
  // grid of the triangles, not a pass over all of them.
  std::optional<float> GroundHeight(const Vector3& point, float maxDistance);

 private:
  struct SurfaceEntry {
    Handle<NavMeshSurface> surface;
    uint64_t order = 0;
    std::vector<std::array<Vector3, 3>> triangles;
  };
  // A member agent: its pointer stays valid while it is a member, as an agent leaves by its
  // disable step or, when it goes without one, from its destructor.
  struct AgentEntry {
    NavMeshAgent* agent = nullptr;
    uint64_t order = 0;
  };
  // A step in progress goes over the agents as they stood when it began: it reads agents_
  // until agents_ is about to change, and a copy taken then from that point on (in which an
  // agent that leaves is cleared, as it is not to move in that step).
  struct AgentWalk {
    const std::vector<AgentEntry>* items;
    std::vector<AgentEntry> copy;
  };
  // Before agents_ changes: the steps still reading it take their copies.
  void DetachWalks();

  std::vector<SurfaceEntry> surfaces_;  // in joining order
  uint64_t prunedAt_ = ~uint64_t{0};    // ObjectsUnregistered() at the last prune
  std::vector<AgentEntry> agents_;      // in joining order
  std::vector<AgentWalk*> walks_;       // steps in progress, innermost last
  NavMeshData mesh_;
  NavMeshGround ground_;  // rebuilt with mesh_
  // The triangles mesh_ was built from: a scene loaded again brings the same surfaces back, and
  // the mesh they make is the one already built.
  std::vector<std::array<Vector3, 3>> builtFrom_;
  bool dirty_ = false;
  uint64_t nextOrder_ = 1;
};

}  // namespace engine
