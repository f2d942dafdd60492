/*
 * Plays out one ad network's loads and shows from the world's settings, posting the answers to the
 * launch's services with a delay. A load that fills raises a count kept per format and unit; Ready
 * reads that count, and Show or Discard lowers it, so each show uses up one load. Show settles the
 * revenue and the viewing outcome at the call, then queues the events that follow from them. One
 * seeded generator serves all the draws, so adding, skipping or reordering a draw changes the
 * later ones.
 */
#include "platform/ads/ad_inventory.h"

#include <memory>

#include "platform/core/services.h"
#include "platform/core/stand_in_record.h"

namespace platform {

namespace {

constexpr const char* kOfflineError = "Network error: no internet connection";
constexpr const char* kOutageError = "Network error: the ad server is not answering";

}  // namespace

std::string_view FormatName(AdFormatKind kind) {
  // The enum value is the index, so the name array must keep the enum's order; at() throws for a
  // value outside it.
  return kAdFormatKindNames.at(static_cast<std::size_t>(kind));
}

AdInventory::AdInventory(std::string network, const AdNetworkWorld& world, uint64_t seed)
    : network_(std::move(network)), world_(world), random_(seed) {}

DeliverySlot AdInventory::slot() const {
  // Read when an answer is posted, so a later SetMainThreadEvents does not move answers already
  // queued.
  return world_.offMainThread && !mainThreadEvents_ ? DeliverySlot::OffMainThread
                                                    : DeliverySlot::MainThread;
}

void AdInventory::Trace(AdFormatKind format, const std::string& unit, const char* answer) const {
  StandInRecord("ad")
      .Add("network", network_)
      .Add("format", FormatName(format))
      .Add("answer", answer)
      .Add("unit", unit);
}

double AdInventory::DrawRevenue(AdFormatKind format, const std::string& placement) {
  const AdFormatWorld& f = world_.Format(format);
  auto it = f.placementRevenue.find(placement);
  const double base = it == f.placementRevenue.end() ? f.revenue : it->second;
  // Without a spread no number is drawn, which leaves the generator's sequence untouched.
  if (f.revenueSpread <= 0.0) return base;
  const double u = static_cast<double>(random_.Value());
  // Maps a draw from 0..1 onto -1..1 around the base: with base 0.0012 and spread 0.5, a draw of 0
  // pays 0.0006, 0.5 pays 0.0012 and 1 pays 0.0018.
  return base * (1.0 + f.revenueSpread * (2.0 * u - 1.0));
}

void AdInventory::Load(AdFormatKind format, const std::string& unit, engine::HandleId target,
                       std::function<void(const std::optional<std::string>& error)> answer) {
  const AdFormatWorld& f = world_.Format(format);
  StandInRecord("ad")
      .Add("network", network_)
      .Add("format", FormatName(format))
      .Add("call", "load")
      .Add("unit", unit);
  // The rolls are taken at the call, so the outcome does not depend on delivery order.
  const bool fills = f.fill >= 1.0 || static_cast<double>(random_.Value()) < f.fill;
  double delay = f.loadDelay;
  // A maximum at or below loadDelay means a fixed delay and no draw. With 1.5 and 3.5, a draw of
  // 0.25 gives 2.0 seconds.
  if (f.loadDelayMax > f.loadDelay) {
    delay += (f.loadDelayMax - f.loadDelay) * static_cast<double>(random_.Value());
  }
  Services::Current().Post(
      delay, target,
      [this, format, unit, fills, answer] {
        const AdFormatWorld& fw = world_.Format(format);
        Services& services = Services::Current();
        std::optional<std::string> error;
        // Connection and outage are checked at delivery, unlike the fill roll: a load called at
        // 9.0 with a 1.5 second delay fails in an outage that starts at 10. Being offline takes
        // precedence over an outage, and an outage over a missed fill.
        if (!services.online()) {
          error = kOfflineError;
        } else if (world_.InOutage(services.now())) {
          error = kOutageError;
        } else if (!fills) {
          error = fw.loadError;
        }
        StandInRecord record("ad");
        record.Add("network", network_)
            .Add("format", FormatName(format))
            .Add("answer", error ? "loadFailed" : "loaded")
            .Add("unit", unit);
        if (error) record.Add("error", *error);
        record.Write();
        LoadCount& count = loads_[format];
        ++count.answered;
        if (!error) {
          ++count.filled;
          // Counted before the answer runs, so the callback can already show this ad.
          ++loaded_[{format, unit}];
        }
        answer(error);
      },
      slot());
}

void AdInventory::Discard(AdFormatKind format, const std::string& unit) {
  auto it = loaded_.find({format, unit});
  if (it != loaded_.end() && it->second > 0) --it->second;
}

bool AdInventory::Ready(AdFormatKind format, const std::string& unit) const {
  auto it = loaded_.find({format, unit});
  return it != loaded_.end() && it->second > 0;
}

bool AdInventory::Show(AdFormatKind format, const std::string& unit, engine::HandleId target,
                       ShowListener listener, const std::string& placement) {
  const bool ready = Ready(format, unit);
  StandInRecord("ad")
      .Add("network", network_)
      .Add("format", FormatName(format))
      .Add("call", "show")
      .Add("unit", unit)
      .Add("ready", ready);
  if (!ready) return false;
  // The ad is spent here even if the show then fails; the failure reaches the caller through the
  // listener, while the return value stays true.
  --loaded_[{format, unit}];
  ++shows_;
  const AdFormatWorld& f = world_.Format(format);
  Services& services = Services::Current();
  // Several queued events call the same listener, so they share ownership of it and the last one
  // to go releases it.
  auto l = std::make_shared<ShowListener>(std::move(listener));
  const bool fullScreen = format != AdFormatKind::Banner && format != AdFormatKind::MRec &&
                          format != AdFormatKind::Native;
  if (fullScreen) ++onScreen_;
  if (f.showFails) {
    const std::string error = f.showError;
    services.Post(
        0.0, target,
        [this, format, unit, l, error, fullScreen] {
          if (fullScreen) --onScreen_;
          StandInRecord("ad")
              .Add("network", network_)
              .Add("format", FormatName(format))
              .Add("answer", "showFailed")
              .Add("unit", unit)
              .Add("error", error);
          if (l->failed) l->failed(error);
        },
        slot());
    return true;
  }
  // Drawn before the watched-to-end roll below; swapping the two would give different results for
  // the same seed.
  const double revenue = DrawRevenue(format, placement);
  services.Post(
      0.0, target,
      [this, format, unit, l, revenue] {
        Trace(format, unit, "displayed");
        if (l->displayed) l->displayed();
        Trace(format, unit, "impression");
        if (l->impression) l->impression();
        StandInRecord("ad")
            .Add("network", network_)
            .Add("format", FormatName(format))
            .Add("answer", "paid")
            .Add("unit", unit)
            .Add("revenue", revenue);
        if (l->paid) l->paid(revenue);
      },
      slot());
  if (f.click) {
    services.Post(
        f.watchSeconds / 2.0, target,
        [this, format, unit, l] {
          Trace(format, unit, "clicked");
          if (l->clicked) l->clicked();
        },
        slot());
  }
  const bool rewardedFormat =
      format == AdFormatKind::Rewarded || format == AdFormatKind::RewardedInterstitial;
  const bool toEnd = f.watchedToEnd >= 1.0 || static_cast<double>(random_.Value()) < f.watchedToEnd;
  // A rewarded ad left early closes at half time: 2.5 seconds for a 5 second ad, the same delay as
  // its click, which is posted first.
  const double closeAt = rewardedFormat && !toEnd ? f.watchSeconds / 2.0 : f.watchSeconds;
  auto reward = [this, format, unit, l] {
    Trace(format, unit, "rewarded");
    if (l->rewarded) l->rewarded();
  };
  const bool rewards = rewardedFormat && toEnd && f.reward != RewardTiming::Never;
  // Reward and close carry the same delay, so posting the reward before or after the close is what
  // sets their order.
  if (rewards && f.reward == RewardTiming::BeforeClose) {
    services.Post(closeAt, target, reward, slot());
  }
  services.Post(
      closeAt, target,
      [this, format, unit, l, fullScreen] {
        if (fullScreen) --onScreen_;
        Trace(format, unit, "closed");
        if (l->closed) l->closed();
      },
      slot());
  if (rewards && f.reward == RewardTiming::AfterClose) {
    services.Post(closeAt, target, reward, slot());
  }
  return true;
}

}  // namespace platform
