#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/handle.h"
#include "engine/math/random.h"
#include "platform/ads/ad_network_world.h"
#include "platform/core/delivery_queue.h"

namespace platform {

// One ad network's inventory, the same model for every format: a load fills (by the format's
// fill rate, rolled on the network's own seeded random numbers) or fails after the load delay
// (fixed, or drawn between two bounds), and always fails in an outage; a loaded ad shows once;
// a shown ad is displayed and pays at once (a drawn amount, by format and placement), may be
// clicked halfway, and closes after the player's viewing time (half of it when a rewarded ad is
// not watched to the end), or fails to show. A banner, medium rectangle or native ad stays on
// screen until its view is hidden or destroyed; it reports "closed" only when the player comes
// back from a click. A rewarded ad watched to the end rewards before or after its close, or
// never, as the world says. Each call and answer is traced as an `ad` record of the network.
// Answers are dropped, untraced, when the asking object is gone: a component by its handle, an
// ad object or view by the `alive` test given with the call.
class AdInventory {
 public:
  struct ShowListener {
    std::function<void()> displayed;
    std::function<void()> impression;
    std::function<void(double revenue)> paid;
    std::function<void()> clicked;
    std::function<void()> rewarded;  // rewarded formats only
    std::function<void()> closed;
    std::function<void(const std::string& error)> failed;
  };

  AdInventory(std::string network, const AdNetworkWorld& world, uint64_t seed);

  // Whether the ad object or view that asked still exists (none: it lives as long as `target`).
  using Alive = std::function<bool()>;

  // `answer` gets none on fill, else the network's error message.
  void Load(AdFormatKind format, const std::string& unit, engine::HandleId target,
            std::function<void(const std::optional<std::string>& error)> answer, Alive alive = {});
  bool Ready(AdFormatKind format, const std::string& unit) const;
  // Shows the unit's loaded ad; false (and nothing delivered) when none is loaded.
  bool Show(AdFormatKind format, const std::string& unit, engine::HandleId target,
            ShowListener listener, const std::string& placement = {}, Alive alive = {});
  // Drops one loaded ad of the unit (its ad object or view was destroyed unshown).
  void Discard(AdFormatKind format, const std::string& unit);
  // The amount one impression of the format pays at the placement (draws on the network's
  // numbers when the world spreads it).
  double DrawRevenue(AdFormatKind format, const std::string& placement);

  const AdFormatWorld& format(AdFormatKind kind) const { return world_.Format(kind); }
  const std::string& network() const { return network_; }
  // Where answers are delivered: off the main thread when the world says so, unless the SDK
  // asked for main-thread events.
  DeliverySlot slot() const;
  void SetMainThreadEvents(bool on) { mainThreadEvents_ = on; }
  int shows() const { return shows_; }
  // What a format did on this network: loads answered and filled, impressions paid, revenue.
  struct Ledger {
    int loadsAnswered = 0;
    int loadsFilled = 0;
    int impressions = 0;
    double revenue = 0.0;  // US dollars
  };
  const std::map<AdFormatKind, Ledger>& ledger() const { return ledger_; }
  // Full-screen ads on screen now (shown, not yet closed or failed).
  int onScreen() const { return onScreen_; }

 private:
  // A full-screen ad shown while a person is at the screen: the person closes it (AdAnswers).
  void ShowToPerson(AdFormatKind format, const std::string& unit, const std::string& placement,
                    engine::HandleId target, std::shared_ptr<ShowListener> listener);
  void Trace(AdFormatKind format, const std::string& unit, const char* answer) const;

  std::string network_;
  AdNetworkWorld world_;
  engine::Random random_;
  bool mainThreadEvents_ = false;
  std::map<std::pair<AdFormatKind, std::string>, int> loaded_;  // loaded, unshown ads per unit
  int shows_ = 0;
  int onScreen_ = 0;
  std::map<AdFormatKind, Ledger> ledger_;
};

// "appOpen", "interstitial", ... as the trace names the formats.
std::string_view FormatName(AdFormatKind kind);

}  // namespace platform
