/*
 * Sets the offset from total time instead of adding to it each frame: at speed 0.5, 4 seconds give
 * 2. Without a renderer nothing happens.
 */
#include "game/props/water_movement.h"

#include "engine/core/engine.h"
#include "engine/rendering/mesh_renderer.h"

namespace game {

void WaterMovement::Start() {
  rend = engine::Handle<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
}

void WaterMovement::Update() {
  if (engine::MeshRenderer* r = rend.Get()) {
    r->material.SetTextureOffset(
        "_MainTex", engine::Vector2(0.0f, static_cast<float>(engine().time().time) * scrollSpeed));
  }
}

}  // namespace game
