#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Engine vectors are plain GLM vectors: component-wise arithmetic, `v * s`, `a * b` (component
// product) and comparison come from GLM. Coordinates are left-handed with +X right, +Y up and
// +Z forward. Helpers with the engine's conventions live in Vec2 and Vec3.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;

}  // namespace engine
