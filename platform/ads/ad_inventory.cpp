#include "platform/ads/ad_inventory.h"

#include <memory>

#include "platform/core/services.h"
#include "platform/core/stand_in_record.h"

namespace platform {

namespace {

constexpr const char* kOfflineError = "Network error: no internet connection";

}  // namespace

std::string_view FormatName(AdFormatKind kind) {
  return kAdFormatKindNames.at(static_cast<std::size_t>(kind));
}

AdInventory::AdInventory(std::string network, const AdNetworkWorld& world, uint64_t seed)
    : network_(std::move(network)), world_(world), random_(seed) {}

DeliverySlot AdInventory::slot() const {
  return world_.offMainThread && !mainThreadEvents_ ? DeliverySlot::OffMainThread
                                                    : DeliverySlot::MainThread;
}

void AdInventory::Load(AdFormatKind format, const std::string& unit, engine::HandleId target,
                       std::function<void(const std::optional<std::string>& error)> answer) {
  const AdFormatWorld& f = world_.Format(format);
  StandInRecord("ad")
      .Add("network", network_)
      .Add("format", FormatName(format))
      .Add("call", "load")
      .Add("unit", unit);
  // The roll is taken at the call, so the outcome does not depend on delivery order.
  const bool fills = f.fill >= 1.0 || static_cast<double>(random_.Value()) < f.fill;
  Services::Current().Post(
      f.loadDelay, target,
      [this, format, unit, fills, answer] {
        const AdFormatWorld& fw = world_.Format(format);
        if (!Services::Current().online()) {
          StandInRecord("ad")
              .Add("network", network_)
              .Add("format", FormatName(format))
              .Add("answer", "loadFailed")
              .Add("unit", unit)
              .Add("error", kOfflineError);
          answer(std::optional<std::string>(kOfflineError));
          return;
        }
        StandInRecord record("ad");
        record.Add("network", network_)
            .Add("format", FormatName(format))
            .Add("answer", fills ? "loaded" : "loadFailed")
            .Add("unit", unit);
        if (!fills) record.Add("error", fw.loadError);
        record.Write();
        if (fills) ++loaded_[{format, unit}];
        answer(fills ? std::nullopt : std::optional<std::string>(fw.loadError));
      },
      slot());
}

bool AdInventory::Ready(AdFormatKind format, const std::string& unit) const {
  auto it = loaded_.find({format, unit});
  return it != loaded_.end() && it->second > 0;
}

bool AdInventory::Show(AdFormatKind format, const std::string& unit, engine::HandleId target,
                       ShowListener listener) {
  const bool ready = Ready(format, unit);
  StandInRecord("ad")
      .Add("network", network_)
      .Add("format", FormatName(format))
      .Add("call", "show")
      .Add("unit", unit)
      .Add("ready", ready);
  if (!ready) return false;
  --loaded_[{format, unit}];
  ++shows_;
  const AdFormatWorld& f = world_.Format(format);
  Services& services = Services::Current();
  auto answer = [this, format, unit](const char* what) {
    StandInRecord("ad")
        .Add("network", network_)
        .Add("format", FormatName(format))
        .Add("answer", what)
        .Add("unit", unit);
  };
  auto l = std::make_shared<ShowListener>(std::move(listener));
  if (f.showFails) {
    const std::string error = f.showError;
    services.Post(
        0.0, target,
        [this, format, unit, l, error] {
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
  const double revenue = f.revenue;
  services.Post(
      0.0, target,
      [this, format, unit, l, revenue, answer] {
        answer("displayed");
        if (l->displayed) l->displayed();
        answer("impression");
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
        [l, answer] {
          answer("clicked");
          if (l->clicked) l->clicked();
        },
        slot());
  }
  services.Post(
      f.watchSeconds, target,
      [l, answer] {
        answer("closed");
        if (l->closed) l->closed();
      },
      slot());
  return true;
}

}  // namespace platform
