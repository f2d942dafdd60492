#pragma once

#include <string>

#include "platform/ads/ad_network_world.h"

namespace platform {

// The World's "admob" section: the AdMob network's start-up and inventory, native ads included.
struct AdMobWorld : AdNetworkWorld {
  void Read(const JsonReader& reader, const JsonReader::Json& section, const std::string& place) {
    AdNetworkWorld::Read(reader, section, place, true);
  }
  bool operator==(const AdMobWorld&) const = default;
};

}  // namespace platform
