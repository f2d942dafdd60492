/*
 * Reads the two switches for the game's own Android classes from a world section; an absent key
 * keeps its current value.
 */
#include "platform/android/android_world.h"

namespace platform {

void AndroidWorld::Read(const JsonReader& reader, const JsonReader::Json& section,
                        const std::string& place) {
  const SectionReader r(reader, section, place, {"qualityControlClass", "wifiUtilityClass"});
  r.Read("qualityControlClass", qualityControlClass);
  r.Read("wifiUtilityClass", wifiUtilityClass);
}

}  // namespace platform
