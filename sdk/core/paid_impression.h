#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/admob/admob.h"
#include "platform/max/max.h"
#include "sdk/core/analytics_enums.h"
#include "sdk/core/placeholders.h"

namespace sdk {

// The one conversion of a network's micros to US dollars: the micros as a 32-bit float divided
// in 32-bit arithmetic, widened.
inline double DollarsFromMicros(int64_t micros) {
  return static_cast<double>(static_cast<float>(micros) / 1000000.0f);
}

// One paid impression as a format manager reports it: where it was shown and what it earned, in
// dollars. The network's own report rides along for the services that send its details on.
struct PaidImpression {
  AdFormats format = AdFormats::Banner;
  Placeholders placement = Placeholders::Default;
  std::string subPlacement;
  double usd = 0.0;
  std::optional<platform::admob::AdValue> admob;
  std::optional<platform::max::AdInfo> max;

  const char* network() const { return max ? "Max" : "Admob"; }

  static PaidImpression FromAdmob(AdFormats format, Placeholders placement,
                                  std::string subPlacement, const platform::admob::AdValue& value) {
    return {format, placement,   std::move(subPlacement), DollarsFromMicros(value.Value),
            value,  std::nullopt};
  }
  static PaidImpression FromMax(AdFormats format, Placeholders placement, std::string subPlacement,
                                const platform::max::AdInfo& info) {
    return {format, placement, std::move(subPlacement), info.Revenue, std::nullopt, info};
  }
};

}  // namespace sdk
