#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/navigation/nav_mesh_path.h"

namespace engine {
class LineRenderer;
}

namespace game {

// Draws the walking route from its object to `target` over the navigation mesh: every frame on
// the minimap line (`lineR[1]`, at most 10 points, at height `Yaxis`), and on request on the
// full-screen map's line (every corner, at height 1005).
class ShortestPathHandling : public engine::Component {
 public:
  static constexpr int kMinimapPoints = 10;
  static constexpr float kFullScreenHeight = 1005.0f;

  engine::NavMeshPath n_path;
  engine::Handle<engine::GameObject> target;
  std::vector<engine::Handle<engine::LineRenderer>> lineR;
  engine::Handle<engine::LineRenderer> full_screen_line_renderer;
  int32_t line_renderer_length = 0;
  float Yaxis = 0.0f;

  void Start() override;
  void Update() override;
  // Wired to the full-screen map's on/off control.
  void FullScreenMapPath(bool value);

 private:
  engine::LineRenderer* Line(std::size_t index) const;
  void CalculatePath();
};

}  // namespace game
