/*
 * Fills the Firebase and remote-configuration settings from their sections of a world file. A
 * registration ties each struct to its section name, and each Read hands the keys it knows to a
 * SectionReader, then reads them one at a time into the members.
 */
#include "platform/firebase/firebase_world.h"

#include "platform/world/world_section.h"

namespace platform {

namespace {

// This folder's World sections.
const WorldSectionRegistration<FirebaseWorld> kFirebaseWorldSection("firebase", 20);
const WorldSectionRegistration<RemoteConfigWorld> kRemoteConfigWorldSection("remoteConfig", 30);

}  // namespace

void FirebaseWorld::Read(const JsonReader& reader, const JsonReader::Json& section,
                         const std::string& place) {
  const SectionReader r(
      reader, section, place,
      {"dependencyStatus", "dependencyDelay", "defaultsDelay", "messagingToken", "tokenDelay"});
  r.Choice("dependencyStatus", dependencyStatus, kDependencyStatusNames);
  r.Seconds("dependencyDelay", dependencyDelay);
  r.Seconds("defaultsDelay", defaultsDelay);
  r.Read("messagingToken", messagingToken);
  r.Seconds("tokenDelay", tokenDelay);
}

void RemoteConfigWorld::Read(const JsonReader& reader, const JsonReader::Json& section,
                             const std::string& place) {
  const SectionReader r(reader, section, place, {"fetch", "fetchDelay", "activateDelay", "values"});
  // In the order of Fetch's enumerators, so that a name's position here and its enumerator's value
  // agree.
  static constexpr std::array<std::string_view, 3> kFetch = {"success", "failure", "never"};
  r.Choice("fetch", fetch, kFetch);
  r.Seconds("fetchDelay", fetchDelay);
  r.Seconds("activateDelay", activateDelay);
  if (r.Has("values")) {
    const auto& j = r.At("values");
    r.reader().ExpectMap(j, r.Place("values"));
    // A section that gives values replaces the whole map; one without the key leaves it as it was.
    values.clear();
    for (const auto& [key, value] : j.items()) {
      if (value.is_string()) {
        values[key] = value.get<std::string>();
      } else if (value.is_object() || value.is_array() || value.is_number() || value.is_boolean()) {
        // Values other than text are kept as their JSON text, so true becomes "true" and 3 becomes
        // "3"; a null ends in Fail below.
        values[key] = value.dump();
      } else {
        r.reader().Fail(JsonReader::Key(r.Place("values"), key),
                        "expected a text, number, true/false, object or array");
      }
    }
  }
}

}  // namespace platform
