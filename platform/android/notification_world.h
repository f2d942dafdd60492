#pragma once

#include <string>

#include "platform/core/section_reader.h"

namespace platform {

// The World's "notifications" section: how the player answers the notification permission
// request, and whether cancelling the app's notifications fails.
struct NotificationWorld {
  enum class Answer { Allow, Deny, Never };
  Answer permission = Answer::Allow;
  double permissionSeconds = 2.0;
  bool cancelFails = false;

  void Read(const JsonReader& reader, const JsonReader::Json& section, const std::string& place);
  bool operator==(const NotificationWorld&) const = default;
};

}  // namespace platform
