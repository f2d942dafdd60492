/*
 * Looks up walkable height on the navigation mesh and steps a falling body onto it.
 */
#include "game/kits/third_person/ground.h"

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_world.h"

namespace game {

std::optional<float> GroundHeight(const engine::Vector3& position, float reach) {
  return engine::NavMesh::World().GroundHeight(position, reach);
}

bool FallOntoGround(engine::Vector3& position, float& verticalSpeed, float gravity, float dt) {
  return FallOntoGround(position, verticalSpeed, gravity, dt, GroundHeight(position, 50.0f));
}

bool FallOntoGround(engine::Vector3& position, float& verticalSpeed, float gravity, float dt,
                    std::optional<float> ground) {
  if (!ground) {
    verticalSpeed = 0.0f;
    return false;
  }
  // The small tolerance keeps a resting body from counting as airborne through float rounding.
  if (position.y <= *ground + 1e-4f) {
    position.y = *ground;
    verticalSpeed = 0.0f;
    return true;
  }
  // Speed changes before position: from rest, gravity 20 and dt 0.1 give speed -2 and a drop of
  // 0.2 in the first step.
  verticalSpeed -= gravity * dt;
  position.y += verticalSpeed * dt;
  if (position.y <= *ground) {
    position.y = *ground;
    verticalSpeed = 0.0f;
    return true;
  }
  return false;
}

}  // namespace game
