#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/launch/launch_result.h"
#include "platform/android/notification_stand_in.h"
#include "sdk/analytics/ad_tally.h"

namespace app {

// What a run's closing summary needs of its launches, in memory that does not grow with their
// number: running totals over every launch, and the whole results of the first kShown and the
// last kShown launches (all of them while there are at most 2 x kShown). Every launch's own
// stop is in the trace (the `stopped` record).
class LaunchTotals {
 public:
  static constexpr std::size_t kShown = 20;

  // One launch kept whole, with the local notifications that fire while the player is away
  // after it: until the next launch starts, or for a week after the last one.
  struct Kept {
    LaunchResult result;
    std::vector<platform::NotificationFiring> away;
  };

  // Launches come in order. The latest is held until the next one (or Close()) tells when the
  // player came back.
  void Add(LaunchResult result);
  // After the last launch: its week away. Add() may not follow.
  void Close();

  std::size_t count() const { return count_; }
  // The latest launch added, if any.
  const LaunchResult* latest() const { return latest_ ? &latest_->result : nullptr; }
  // The kept launches in launch order (after Close(), every kept launch; before, all but the
  // latest). Launches between first and last were not kept when count() > 2 x kShown.
  std::vector<const Kept*> kept() const;

  // Sums over every launch.
  double adRevenue() const { return adRevenue_; }
  int appOpenAdsShown() const { return appOpenAdsShown_; }
  std::size_t firebaseEvents() const { return firebase_; }
  std::size_t byteBrewEvents() const { return byteBrew_; }
  std::size_t appsFlyerEvents() const { return appsFlyer_; }
  const sdk::AdTally& ads() const { return ads_; }
  // The networks' loads, impressions and revenue by format.
  const std::map<std::string, LaunchResult::AdFormatLedger>& adFormats() const {
    return adFormats_;
  }
  // The first launch that ended before any of its --until conditions held: (index, why).
  const std::optional<std::pair<int, std::string>>& firstMissedGoal() const { return missed_; }

 private:
  void Keep(Kept kept);

  std::size_t count_ = 0;
  std::optional<Kept> latest_;
  std::vector<Kept> first_;  // the first kShown
  std::deque<Kept> last_;    // the latest kShown after those
  double adRevenue_ = 0.0;
  int appOpenAdsShown_ = 0;
  std::size_t firebase_ = 0, byteBrew_ = 0, appsFlyer_ = 0;
  sdk::AdTally ads_;
  std::map<std::string, LaunchResult::AdFormatLedger> adFormats_;
  std::optional<std::pair<int, std::string>> missed_;
};

}  // namespace app
