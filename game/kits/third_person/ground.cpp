#include "game/kits/third_person/ground.h"

#include <glm/geometric.hpp>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_world.h"

namespace game {

std::optional<float> GroundHeight(const engine::Vector3& position, float reach) {
  engine::NavMeshHit hit;
  if (!engine::NavMesh::World().SamplePosition(position, hit, reach)) return std::nullopt;
  // Only ground straight below or above counts: a nearest point off to the side is a border.
  const engine::Vector2 flat(hit.position.x - position.x, hit.position.z - position.z);
  if (glm::length(flat) > 1e-3f) return std::nullopt;
  return hit.position.y;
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
  if (position.y <= *ground + 1e-4f) {
    position.y = *ground;
    verticalSpeed = 0.0f;
    return true;
  }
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
