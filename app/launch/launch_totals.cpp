/*
 * Sums launch results as they arrive and keeps a bounded sample of them whole. Each Add()
 * completes the launch before it and hands that one to Keep(), so the kept results trail the sums
 * by one launch until Close() passes on the final one.
 */
#include "app/launch/launch_totals.h"

#include <utility>

namespace app {

namespace {

constexpr double kWeekSeconds = 7 * 86400.0;

}  // namespace

void LaunchTotals::Add(LaunchResult result) {
  ++count_;
  adRevenue_ += result.sdk.adRevenue;
  appOpenAdsShown_ += result.sdk.appOpenAdsShown;
  firebase_ += result.firebaseEvents;
  byteBrew_ += result.byteBrewEvents;
  appsFlyer_ += result.appsFlyerEvents;
  for (const auto& [key, v] : result.sdk.ads.rows) {
    sdk::AdTally::Row& sum = ads_.rows[key];
    sum.impressions += v.impressions;
    sum.clicks += v.clicks;
    sum.failures += v.failures;
    sum.revenue += v.revenue;
  }
  for (const auto& [format, v] : result.adFormats) {
    LaunchResult::AdFormatLedger& sum = adFormats_[format];
    sum.loadsAnswered += v.loadsAnswered;
    sum.loadsFilled += v.loadsFilled;
    sum.impressions += v.impressions;
    sum.revenue += v.revenue;
  }
  if (!result.reachedGoal && !missed_) missed_.emplace(result.index, result.description);
  if (latest_) {
    // `before` refers into latest_, so the firings are worked out ahead of the move into Keep().
    const LaunchResult& before = latest_->result;
    latest_->away = platform::FiringsBetween(
        before.notifications, before.startUnixSeconds + before.seconds, result.startUnixSeconds);
    Keep(std::move(*latest_));
  }
  latest_.emplace(Kept{std::move(result), {}});
}

void LaunchTotals::Close() {
  if (!latest_) return;
  const LaunchResult& last = latest_->result;
  const double end = last.startUnixSeconds + last.seconds;
  // After the last launch: the week a player who never returns would see.
  latest_->away = platform::FiringsBetween(last.notifications, end, end + kWeekSeconds);
  Keep(std::move(*latest_));
  // With latest_ empty, a second Close() does nothing and latest() gives null.
  latest_.reset();
}

void LaunchTotals::Keep(Kept kept) {
  // With 45 launches, first_ ends up with 1 to 20 and last_, which drops its oldest, with 26 to
  // 45.
  if (first_.size() < kShown) {
    first_.push_back(std::move(kept));
    return;
  }
  last_.push_back(std::move(kept));
  if (last_.size() > kShown) last_.pop_front();
}

// The pointers lead into first_ and last_, so a later Add() or Close() can leave them dangling.
std::vector<const LaunchTotals::Kept*> LaunchTotals::kept() const {
  std::vector<const Kept*> all;
  all.reserve(first_.size() + last_.size());
  for (const Kept& k : first_) all.push_back(&k);
  for (const Kept& k : last_) all.push_back(&k);
  return all;
}

}  // namespace app
