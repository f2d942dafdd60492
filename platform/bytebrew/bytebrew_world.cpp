/*
 * Overlays world-file values on the ByteBrew settings; absent keys keep their present values, and
 * both delays must be 0 or more.
 */
#include "platform/bytebrew/bytebrew_world.h"

namespace platform {

void ByteBrewWorld::Read(const JsonReader& reader, const JsonReader::Json& section,
                         const std::string& place) {
  const SectionReader r(reader, section, place, {"initialises", "initDelay", "remoteConfigDelay"});
  r.Read("initialises", initialises);
  r.Seconds("initDelay", initDelay);
  r.Seconds("remoteConfigDelay", remoteConfigDelay);
}

}  // namespace platform
