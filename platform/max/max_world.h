#pragma once

#include <string>

#include "platform/ads/ad_network_world.h"

namespace platform {

// The World's "max" section: the AppLovin MAX network's start-up and inventory (no native ads).
struct MaxWorld : AdNetworkWorld {
  void Read(const JsonReader& reader, const JsonReader::Json& section, const std::string& place) {
    AdNetworkWorld::Read(reader, section, place, false);
  }
  bool operator==(const MaxWorld&) const = default;
};

}  // namespace platform
