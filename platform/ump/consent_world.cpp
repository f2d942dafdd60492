/*
 * Registers the "consent" World section and reads its keys over the values already in
 * ConsentWorld. The update outcome is chosen by word, the delays are read as seconds, and the rest
 * are plain texts and flags.
 */
#include "platform/ump/consent_world.h"

#include "platform/world/world_section.h"

namespace platform {

namespace {

// This folder's World section.
const WorldSectionRegistration<ConsentWorld> kConsentWorldSection("consent", 10);

}  // namespace

void ConsentWorld::Read(const JsonReader& reader, const JsonReader::Json& section,
                        const std::string& place) {
  const SectionReader r(reader, section, place,
                        {"update", "updateDelay", "errorMessage", "formRequired", "formDelay",
                         "formError", "formErrorMessage", "canRequestAds"});
  // Listed in the order of the Update enumerators (Answer, Error, Never); keep the two in step.
  static constexpr std::array<std::string_view, 3> kUpdates = {"answer", "error", "never"};
  r.Choice("update", update, kUpdates);
  r.Seconds("updateDelay", updateDelay);
  r.Read("errorMessage", errorMessage);
  r.Read("formRequired", formRequired);
  r.Seconds("formDelay", formDelay);
  r.Read("formError", formError);
  r.Read("formErrorMessage", formErrorMessage);
  r.Read("canRequestAds", canRequestAds);
}

}  // namespace platform
