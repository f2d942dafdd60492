#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/section_reader.h"

namespace platform {

// Firebase's dependency status names, as the client library spells them.
inline constexpr std::array<std::string_view, 8> kDependencyStatusNames = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
    "UnavailableUpdating", "UnavailableOther"};

// The World's "firebase" section: the dependency check and the messaging token.
struct FirebaseWorld {
  int dependencyStatus = 0;      // index into kDependencyStatusNames
  double dependencyDelay = 0.4;  // seconds until the check completes (off the main thread)
  double defaultsDelay = 0.05;   // seconds until registered defaults are confirmed
  std::string messagingToken = "fcm-0000000000000001";
  double tokenDelay = 1.5;

  // Applies a section of a world file over these values.
  void Read(const JsonReader& reader, const JsonReader::Json& section, const std::string& place);
  bool operator==(const FirebaseWorld&) const = default;
};

// The World's "remoteConfig" section: what a fetch does and which values the server holds.
struct RemoteConfigWorld {
  enum class Fetch { Success, Failure, Never };
  Fetch fetch = Fetch::Success;
  double fetchDelay = 1.2;
  double activateDelay = 0.05;
  // Served values by key, as text (a JSON object or array given here is served as its text).
  std::map<std::string, std::string> values;

  // Applies a section of a world file over these values.
  void Read(const JsonReader& reader, const JsonReader::Json& section, const std::string& place);
  bool operator==(const RemoteConfigWorld&) const = default;
};

}  // namespace platform
