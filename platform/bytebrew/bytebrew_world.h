#pragma once

#include "platform/core/section_reader.h"

namespace platform {

// The World's "bytebrew" section: when initialisation finishes and how remote values refresh.
struct ByteBrewWorld {
  bool initialises = true;
  double initDelay = 1.5;          // seconds from the initialise call to "initialised"
  double remoteConfigDelay = 0.8;  // seconds from a refresh to its completion

  // Applies a section of a world file over these values.
  void Read(const JsonReader& reader, const JsonReader::Json& section, const std::string& place);
  bool operator==(const ByteBrewWorld&) const = default;
};

}  // namespace platform
