/*
 * Sums the straight legs between neighbouring corners; fewer than two corners give 0.
 */
#include "engine/navigation/nav_mesh_path.h"

#include <glm/geometric.hpp>

namespace engine {

float NavMeshPath::Length() const {
  float sum = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
  return sum;
}

}  // namespace engine
