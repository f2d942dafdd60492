/*
 * Ties the "notifications" section of a world file to NotificationWorld, which sets how the
 * simulated system answers permission requests and cancellations.
 */
#include "platform/android/notification_world.h"

#include <array>
#include <string_view>

#include "platform/world/world_section.h"

namespace platform {

namespace {

// The notification system's section (the bridge's is android_world.cpp's).
const WorldSectionRegistration<NotificationWorld> kNotificationWorldSection("notifications", 120);

}  // namespace

void NotificationWorld::Read(const JsonReader& reader, const JsonReader::Json& section,
                             const std::string& place) {
  const SectionReader r(reader, section, place, {"permission", "permissionSeconds", "cancelFails"});
  // The names stand in the order of the Answer enumerators Allow, Deny, Never; a change to one
  // list needs the same change in the other.
  static constexpr std::array<std::string_view, 3> kAnswers = {"allow", "deny", "never"};
  r.Choice("permission", permission, kAnswers);
  r.Seconds("permissionSeconds", permissionSeconds);
  r.Read("cancelFails", cancelFails);
}

}  // namespace platform
