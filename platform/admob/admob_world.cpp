#include "platform/admob/admob_world.h"

#include "platform/world/world_section.h"

namespace platform {

namespace {

// This folder's World section.
const WorldSectionRegistration<AdMobWorld> kAdMobWorldSection("admob", 60);

}  // namespace

}  // namespace platform
