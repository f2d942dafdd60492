/*
 * Turns layer names into bit masks and passes name lookups and renames to the current engine's
 * PhysicsWorld, fetched anew on each call, so a mask built earlier does not follow a later rename.
 */
#include "engine/physics/layer_mask.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

PhysicsWorld& World() {
  return Engine::Current().State<PhysicsWorld>();
}

template <class Range>
int MaskOf(const Range& names) {
  const PhysicsWorld& world = World();
  uint32_t mask = 0;
  for (const auto& name : names) {
    const int layer = world.NameToLayer(name);
    // Unknown and empty names give -1, and shifting by a negative count is undefined. Layers 0 and
    // 4 give 1 | 16 = 17.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  return MaskOf(names);
}
int LayerMask::GetMask(const std::vector<std::string>& names) {
  return MaskOf(names);
}
int LayerMask::NameToLayer(std::string_view name) {
  return World().NameToLayer(name);
}
std::string LayerMask::LayerToName(int layer) {
  return World().LayerToName(layer);
}
void LayerMask::SetLayerName(int layer, std::string name) {
  World().SetLayerName(layer, std::move(name));
}

}  // namespace engine
