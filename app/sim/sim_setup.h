#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/sim/population.h"
#include "app/sim/variant.h"
#include "engine/content/content.h"
#include "platform/world/world.h"

namespace app::sim {

// Everything a run's launches read: shared by every thread, never written once the run starts.
struct SimSetup {
  std::shared_ptr<const engine::Content> content;
  platform::World world;  // each launch's World starts as this one
  Population population;
  std::vector<Variant> variants;
  int players = 0;
  int days = 0;
  uint64_t seed = 1;
};

}  // namespace app::sim
