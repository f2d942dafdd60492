#pragma once

#include <map>
#include <string>
#include <tuple>

#include "sdk/core/analytics_enums.h"
#include "sdk/core/placeholders.h"

namespace sdk {

// What the launch's ads did, by format, network and placement, as the ad loggers report it:
// paid impressions and their revenue, clicks, and failures to show.
struct AdTally {
  struct Row {
    int impressions = 0;
    int clicks = 0;
    int failures = 0;
    double revenue = 0.0;  // US dollars
  };
  using Key = std::tuple<std::string, std::string, std::string>;  // format, network, placement
  std::map<Key, Row> rows;

  void Record(AdStatus status, AdFormats format, const std::string& network, Placeholders placement,
              double revenue);
  static AdTally& Current();
};

}  // namespace sdk
