/*
 * Registers the "bytebrew" section and reads its optional keys over the values already held.
 */
#include "platform/bytebrew/bytebrew_world.h"

#include "platform/world/world_section.h"

namespace platform {

namespace {

// This folder's World section.
const WorldSectionRegistration<ByteBrewWorld> kByteBrewWorldSection("bytebrew", 50);

}  // namespace

void ByteBrewWorld::Read(const JsonReader& reader, const JsonReader::Json& section,
                         const std::string& place) {
  // This list must name each key read below, since a key outside it is refused as unknown.
  const SectionReader r(reader, section, place, {"initialises", "initDelay", "remoteConfigDelay"});
  r.Read("initialises", initialises);
  r.Seconds("initDelay", initDelay);
  r.Seconds("remoteConfigDelay", remoteConfigDelay);
}

}  // namespace platform
