#pragma once

#include <optional>

#include "engine/math/vector.h"

namespace game {

// Walkable ground for the kits' bodies: the height of the navigation mesh straight below or
// above `position` (within `reach` units), or nothing off the mesh.
std::optional<float> GroundHeight(const engine::Vector3& position, float reach = 2.0f);

// One step of falling onto walkable ground: a body above the ground gains downward speed
// `gravity` per second and lands on it; one below it (a step up) is put on it. Returns whether
// the body stands on the ground after the step. Off the mesh the body keeps its height.
bool FallOntoGround(engine::Vector3& position, float& verticalSpeed, float gravity, float dt);
// The same with the ground height under `position` already looked up (nothing: off the mesh).
bool FallOntoGround(engine::Vector3& position, float& verticalSpeed, float gravity, float dt,
                    std::optional<float> ground);

}  // namespace game
