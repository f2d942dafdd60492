#pragma once

#include <glm/gtc/quaternion.hpp>

namespace engine {

// An engine rotation is a plain GLM quaternion. Note GLM's constructor order: Quaternion(w, x, y,
// z). `q * v` rotates the vector v, `a * b` applies b first, then a. Helpers with the engine's
// conventions (degrees, left-handed, Euler order Z, X, Y) live in Quat.
using Quaternion = glm::quat;

}  // namespace engine
