/*
 * Ties the "appsflyer" section of a world file to AppsFlyerWorld, the settings that decide which
 * conversion answer the simulated client gives and when.
 */
#include "platform/appsflyer/appsflyer_world.h"

#include "platform/world/world_section.h"

namespace platform {

namespace {

// This folder's World section.
const WorldSectionRegistration<AppsFlyerWorld> kAppsFlyerWorldSection("appsflyer", 40);

}  // namespace

void AppsFlyerWorld::Read(const JsonReader& reader, const JsonReader::Json& section,
                          const std::string& place) {
  const SectionReader r(
      reader, section, place,
      {"conversion", "conversionDelay", "mediaSource", "campaign", "error", "appsFlyerId"});
  // Listed in the order of the Conversion enumerators: Organic, NonOrganic, Failure, Never. Insert
  // a new outcome at the same position in both.
  static constexpr std::array<std::string_view, 4> kConversion = {"organic", "nonOrganic",
                                                                  "failure", "never"};
  r.Choice("conversion", conversion, kConversion);
  r.Seconds("conversionDelay", conversionDelay);
  r.Read("mediaSource", mediaSource);
  r.Read("campaign", campaign);
  r.Read("error", error);
  r.Read("appsFlyerId", appsFlyerId);
}

}  // namespace platform
