#pragma once

#include <string>

#include "platform/core/section_reader.h"

namespace platform {

// The World's "appsflyer" section: the install's conversion data and when it arrives.
struct AppsFlyerWorld {
  enum class Conversion { Organic, NonOrganic, Failure, Never };
  Conversion conversion = Conversion::Organic;
  double conversionDelay = 2.0;  // seconds from start to the conversion-data callback
  std::string mediaSource;       // non-organic only; empty: not sent
  std::string campaign;
  std::string error = "conversion data request timed out";
  std::string appsFlyerId = "1736900000000-1234567890123456789";

  // Applies a section of a world file over these values.
  void Read(const JsonReader& reader, const JsonReader::Json& section, const std::string& place);
  bool operator==(const AppsFlyerWorld&) const = default;
};

}  // namespace platform
