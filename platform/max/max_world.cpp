#include "platform/max/max_world.h"

#include "platform/world/world_section.h"

namespace platform {

namespace {

// This folder's World section.
const WorldSectionRegistration<MaxWorld> kMaxWorldSection("max", 70);

}  // namespace

}  // namespace platform
