/*
 * Adds ad events to per-launch totals kept in the engine's state, so a new launch starts from
 * empty rows. Requests to load or show an ad are ignored.
 */
#include "sdk/analytics/ad_tally.h"

#include "engine/core/engine.h"

namespace sdk {

AdTally& AdTally::Current() {
  return engine::Engine::Current().State<AdTally>();
}

void AdTally::Record(AdStatus status, AdFormats format, const std::string& network,
                     Placeholders placement, double revenue) {
  const bool counted = status == AdStatus::AdPaid || status == AdStatus::AdClick ||
                       status == AdStatus::AdFailedToShow ||
                       status == AdStatus::AdFailedToShowIsNull;
  if (!counted) return;
  // The first counted event for a key creates its row with zeros; ignored statuses have returned
  // by now and leave no empty rows.
  Row& row = rows[{ToString(format), network, ToString(placement)}];
  if (status == AdStatus::AdPaid) {
    ++row.impressions;
    row.revenue += revenue;
  } else if (status == AdStatus::AdClick) {
    ++row.clicks;
  } else {
    ++row.failures;
  }
}

}  // namespace sdk
