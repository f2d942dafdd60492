#pragma once

#include <functional>
#include <map>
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
// not watched to the end), or fails to show. A rewarded ad watched to the end rewards before
// or after its close, or never, as the world says. Each call and answer is traced as an `ad`
// record of the network. Answers are dropped when the asking object is gone.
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

  // `answer` gets none on fill, else the network's error message.
  void Load(AdFormatKind format, const std::string& unit, engine::HandleId target,
            std::function<void(const std::optional<std::string>& error)> answer);
  bool Ready(AdFormatKind format, const std::string& unit) const;
  // Shows the unit's loaded ad; false (and nothing delivered) when none is loaded.
  bool Show(AdFormatKind format, const std::string& unit, engine::HandleId target,
            ShowListener listener, const std::string& placement = {});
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
  // Loads answered so far by format: how many were asked for and how many filled.
  struct LoadCount {
    int answered = 0;
    int filled = 0;
  };
  const std::map<AdFormatKind, LoadCount>& loads() const { return loads_; }
  // Full-screen ads on screen now (shown, not yet closed or failed).
  int onScreen() const { return onScreen_; }

 private:
  void Trace(AdFormatKind format, const std::string& unit, const char* answer) const;

  std::string network_;
  AdNetworkWorld world_;
  engine::Random random_;
  bool mainThreadEvents_ = false;
  std::map<std::pair<AdFormatKind, std::string>, int> loaded_;  // loaded, unshown ads per unit
  std::map<AdFormatKind, LoadCount> loads_;
  int shows_ = 0;
  int onScreen_ = 0;
};

// "appOpen", "interstitial", ... as the trace names the formats.
std::string_view FormatName(AdFormatKind kind);

}  // namespace platform
