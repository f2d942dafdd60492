/*
 * Asks the navigation mesh for a route to the target and copies its corners into line renderers,
 * replacing each corner's height with a fixed one. Update does this every frame for the minimap,
 * FullScreenMapPath once per call for the large map. Both write their result to the shared
 * `n_path`, so each calculates the path before reading it.
 */
#include "game/props/shortest_path_handling.h"

#include <algorithm>

#include "engine/navigation/nav_mesh.h"
#include "engine/rendering/line_renderer.h"

namespace game {

void ShortestPathHandling::Start() {
  n_path = engine::NavMeshPath();
}

engine::LineRenderer* ShortestPathHandling::Line(std::size_t index) const {
  // A short list and an empty handle both come back as null, so callers need one test.
  return index < lineR.size() ? lineR[index].Get() : nullptr;
}

void ShortestPathHandling::CalculatePath() {
  engine::NavMesh::CalculatePath(transform().position(), target->transform().position(),
                                 engine::NavMesh::AllAreas, n_path);
}

void ShortestPathHandling::Update() {
  if (!target) {
    for (std::size_t i = 0; i < 2; ++i) {
      if (engine::LineRenderer* line = Line(i)) line->SetPositionCount(0);
    }
    return;
  }
  CalculatePath();
  int n = static_cast<int>(n_path.corners.size());
  line_renderer_length = n;
  if (n == 0) return;
  // A route of 14 corners is cut to its first 10, the part nearest this object.
  n = std::min(n, kMinimapPoints);
  line_renderer_length = n;
  engine::LineRenderer* line = Line(1);
  if (line == nullptr) return;
  line->SetPositionCount(n);
  for (int i = 0; i < n; ++i) {
    engine::Vector3 p = n_path.corners[static_cast<std::size_t>(i)];
    p.y = Yaxis;
    line->SetPosition(i, p);
  }
}

void ShortestPathHandling::FullScreenMapPath(bool value) {
  engine::LineRenderer* line = full_screen_line_renderer.Get();
  if (line == nullptr) return;
  // Switching off or having no target empties the line.
  if (!value || !target) {
    line->SetPositionCount(0);
    return;
  }
  CalculatePath();
  const int n = static_cast<int>(n_path.corners.size());
  line->SetPositionCount(n);
  for (int i = 0; i < n; ++i) {
    engine::Vector3 p = n_path.corners[static_cast<std::size_t>(i)];
    p.y = kFullScreenHeight;
    line->SetPosition(i, p);
  }
}

}  // namespace game
