/*
 * Keeps the joined surfaces and agents and answers path, sample and height queries from one mesh
 * over all surfaces. Surface changes store or drop triangles and mark the mesh dirty; mesh()
 * prunes vanished surfaces and rebuilds when next asked, so queries go through it first. The
 * Navigation frame point runs Step, which advances agents in joining order. Surfaces and agents
 * draw their orders from one counter, where 0 means not joined.
 */
#include "engine/navigation/nav_mesh_world.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace engine {

void NavMeshWorld::Join(NavMeshSurface& surface) {
  if (surface.joinOrder_ != 0) return;
  surface.joinOrder_ = nextOrder_++;
  surfaces_.push_back(
      SurfaceEntry{Handle<NavMeshSurface>(surface), surface.joinOrder_, surface.WorldTriangles()});
  dirty_ = true;
}

void NavMeshWorld::Leave(NavMeshSurface& surface) {
  // Clearing the order makes a second Leave return early, and lets the surface join again under a
  // new one.
  const uint64_t order = std::exchange(surface.joinOrder_, 0);
  if (order == 0) return;
  std::erase_if(surfaces_, [&](const SurfaceEntry& e) { return e.order == order; });
  dirty_ = true;
}

void NavMeshWorld::Refresh(NavMeshSurface& surface) {
  for (SurfaceEntry& e : surfaces_) {
    if (e.order == surface.joinOrder_) {
      e.triangles = surface.WorldTriangles();
      dirty_ = true;
    }
  }
}

NavMeshWorld::~NavMeshWorld() {
  // Agents that outlive the world (owned by a state made before it) must not leave it later.
  for (const AgentEntry& e : agents_) e.agent->joinOrder_ = 0;
}

void NavMeshWorld::DetachWalks() {
  for (AgentWalk* w : walks_) {
    // A walk already on its own copy keeps it: copying again would bring in agents that joined
    // after its step began.
    if (w->items != &agents_) continue;
    w->copy = agents_;
    w->items = &w->copy;
  }
}

void NavMeshWorld::Join(NavMeshAgent& agent) {
  if (agent.joinOrder_ != 0) return;
  DetachWalks();
  agent.joinOrder_ = nextOrder_++;
  agents_.push_back(AgentEntry{&agent, agent.joinOrder_});
}

void NavMeshWorld::Leave(NavMeshAgent& agent) {
  const uint64_t order = std::exchange(agent.joinOrder_, 0);
  if (order == 0) return;
  DetachWalks();
  std::erase_if(agents_, [&](const AgentEntry& e) { return e.order == order; });
  for (AgentWalk* w : walks_) {
    for (AgentEntry& e : w->copy) {
      if (e.order == order) e.agent = nullptr;
    }
  }
}

void NavMeshWorld::Step(float deltaTime) {
  // Agents joining during the step are appended past this count and wait for the next step.
  // Leaving never shortens what the walk reads, since DetachWalks hands it a full copy first.
  const std::size_t count = agents_.size();
  if (count == 0) return;
  AgentWalk walk{&agents_, {}};
  walks_.push_back(&walk);
  struct Done {
    std::vector<AgentWalk*>& walks;
    // Steps nest, so the last walk is this one; the destructor also removes it when Advance
    // throws.
    ~Done() { walks.pop_back(); }
  } done{walks_};
  for (std::size_t i = 0; i < count; ++i) {
    const AgentEntry e = (*walk.items)[i];
    // One that left and came back since the step began has a new order: it waits, too.
    if (e.agent != nullptr && e.agent->joinOrder_ == e.order) e.agent->Advance(deltaTime);
  }
}

const NavMeshData& NavMeshWorld::mesh() {
  // Surfaces deleted without a disable step (a scene torn down wholesale) leave here; a surface
  // can only have vanished if some object left the table since the last look.
  const uint64_t unregistered = ObjectsUnregistered();
  // prunedAt_ starts as all ones, so a count of that value can't be told from "never looked" and
  // prunes every time.
  if (unregistered == ~uint64_t{0} || unregistered != prunedAt_) {
    if (std::erase_if(surfaces_, [](const SurfaceEntry& e) { return !e.surface; }) > 0) {
      dirty_ = true;
    }
    prunedAt_ = unregistered;
  }
  if (dirty_) {
    std::vector<std::array<Vector3, 3>> all;
    for (const SurfaceEntry& e : surfaces_)
      all.insert(all.end(), e.triangles.begin(), e.triangles.end());
    // Order counts here: with surfaces A and B, disabling and enabling A yields B then A, which
    // rebuilds unless the joined lists are equal.
    if (all != builtFrom_) {
      mesh_.Build(all);
      ground_.Build(all);
      builtFrom_ = std::move(all);
    }
    dirty_ = false;
  }
  return mesh_;
}

bool NavMeshWorld::CalculatePath(const Vector3& start, const Vector3& end, NavMeshPath& path) {
  NavMeshData::PathResult r = mesh().FindPath(start, end, queryDistance);
  path.status = r.status;
  path.corners = std::move(r.corners);
  return path.status != NavMeshPathStatus::PathInvalid;
}

bool NavMeshWorld::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance) {
  const NavMeshData& m = mesh();
  const auto found = m.Locate(point, maxDistance);
  if (!found) {
    hit = NavMeshHit{};
    return false;
  }
  hit.position = found->point;
  hit.normal = m.Normal(found->triangle);
  hit.distance = found->distance;
  hit.hit = true;
  return true;
}

std::optional<float> NavMeshWorld::GroundHeight(const Vector3& point, float maxDistance) {
  mesh();  // brings the grid up to date
  return ground_.HeightAt(point, maxDistance);
}

void NavMeshWorld::OnFramePoint(FramePoint, Engine& engine) {
  Step(engine.time().deltaTime);
}

}  // namespace engine
