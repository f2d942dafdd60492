#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/ad_tally.h"
#include "sdk/core/paid_impression.h"

namespace engine {
class PreferencesStore;
}

namespace sdk {

// The one-day revenue thresholds in firing order (Top50 first), as event name and threshold.
using Thresholds = std::array<std::pair<const char*, double>, 5>;
// The threshold events a paid impression fires when the total goes from `previous` to `total`.
std::vector<std::string> CrossedThresholds(const Thresholds& thresholds, double previous,
                                           double total);

// The launch's one account of ad revenue. A format manager hands it each paid impression once,
// already in dollars; the ledger keeps the tally's paid rows, the campaign counter, this
// launch's revenue and the lifetime total with its one-day thresholds, writes the total to the
// preferences store and hands analytics the impression's events. The new total is settled once
// a frame, at the SDK's frame step: two impressions of one frame settle together.
class RevenueLedger {
 public:
  using LogLine = std::function<void(const std::string&)>;
  // The preferences key of the lifetime total (a float).
  static constexpr const char* kTotalKey = "userLevelLTV";

  static RevenueLedger& Current();

  // The lifetime total the preferences store holds, read at the SDK's start-up.
  void LoadTotal(engine::PreferencesStore& prefs);
  // A paid impression to report: the tally, ByteBrew, the campaign counter, the pending total
  // and Firebase, in that order. Nothing is counted while the device's quality stops the SDK.
  void Paid(const PaidImpression& paid);
  // A paid impression that is not reported (analytics is not ready for it): the tally and the
  // pending total only.
  void CountOnly(const PaidImpression& paid);
  // The SDK's frame step: the pending revenue, if any, joins the lifetime total, which is
  // stored; crossed thresholds are sent to Firebase. `log` writes the SDK log.
  void Settle(engine::PreferencesStore& prefs, const LogLine& log);

  // --- reads
  // The lifetime total as last settled (US dollars).
  double lifetimeTotal() const { return lifetime_; }
  // Revenue counted in this launch, settled or not.
  double thisLaunch() const { return thisLaunch_; }
  // Revenue counted but not settled yet, and the format of its latest impression.
  bool settlePending() const { return pending_; }
  double pendingRevenue() const { return pendingUsd_; }
  // The campaign counter: interstitial and rewarded impressions of this launch and their revenue.
  int campaignCount() const { return campaignCount_; }
  double campaignRevenue() const { return campaignUsd_; }
  // The last threshold event sent ("" when none).
  const std::string& lastThreshold() const { return lastThreshold_; }
  // The one-day thresholds in force (the analytics service keeps them from remote values).
  static Thresholds OneDayThresholds();
  // Paid impressions, clicks and failures by format, network and placement.
  static const AdTally& tally() { return AdTally::Current(); }

 private:
  void AddPending(const PaidImpression& paid);

  double lifetime_ = 0.0;
  double thisLaunch_ = 0.0;
  bool pending_ = false;
  double pendingUsd_ = 0.0;
  std::string pendingFormat_;
  int campaignCount_ = 0;
  double campaignUsd_ = 0.0;
  std::string lastThreshold_;
};

}  // namespace sdk
