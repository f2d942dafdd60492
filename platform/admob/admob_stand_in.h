#pragma once

#include "platform/admob/admob.h"
#include "platform/ads/ad_inventory.h"
#include "platform/core/stand_in.h"

namespace platform {

// The launch's AdMob: initialises after the World's delay (never when it says so) and serves
// ads from its inventory. Traced as `ad` records of the "AdMob" network.
class AdMobStandIn : public StandIn {
 public:
  explicit AdMobStandIn(const World& world);

  void Initialize(Callback<admob::InitializationStatus> onInitialized);
  bool initialized() const { return initialized_; }
  AdInventory& inventory() { return inventory_; }

 private:
  AdNetworkWorld world_;
  AdInventory inventory_;
  bool initialized_ = false;
};

}  // namespace platform
