#pragma once

#include "platform/core/section_reader.h"

namespace platform {

// The World's "android" section: which of the game's own Android classes the build carries.
// The bridge itself exists only when device.platform is "Android".
struct AndroidWorld {
  bool qualityControlClass = true;  // "QualityControl"
  bool wifiUtilityClass = true;     // the Wi-Fi settings utility

  // Applies a section of a world file over these values.
  void Read(const JsonReader& reader, const JsonReader::Json& section, const std::string& place);
  bool operator==(const AndroidWorld&) const = default;
};

}  // namespace platform
