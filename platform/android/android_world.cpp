/*
 * Ties the "android" section of a world file to AndroidWorld: a namespace-scope constant registers
 * it, and Read copies the two class flags from the JSON.
 */
#include "platform/android/android_world.h"

#include "platform/world/world_section.h"

namespace platform {

namespace {

// This folder's World section.
const WorldSectionRegistration<AndroidWorld> kAndroidWorldSection("android", 80);

}  // namespace

void AndroidWorld::Read(const JsonReader& reader, const JsonReader::Json& section,
                        const std::string& place) {
  // The key list names the same keys as the reads below; keep both in step.
  const SectionReader r(reader, section, place, {"qualityControlClass", "wifiUtilityClass"});
  r.Read("qualityControlClass", qualityControlClass);
  r.Read("wifiUtilityClass", wifiUtilityClass);
}

}  // namespace platform
