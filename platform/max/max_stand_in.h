#pragma once

#include <string>
#include <vector>

#include "platform/ads/ad_inventory.h"
#include "platform/core/stand_in.h"
#include "platform/max/max.h"

namespace platform {

// The launch's AppLovin MAX: initialises after the World's delay (never when it says so),
// serves ads from its inventory and tells every subscriber. Traced as `ad` records of the
// "AppLovinMAX" network.
class MaxStandIn : public StandIn {
 public:
  template <class... A>
  using Listeners = std::vector<Callback<A...>>;
  struct AppOpenListeners {
    Listeners<std::string, max::AdInfo> loaded, displayed, hidden, clicked, revenuePaid;
    Listeners<std::string, max::ErrorInfo> loadFailed;
    Listeners<std::string, max::ErrorInfo, max::AdInfo> displayFailed;
  };

  explicit MaxStandIn(const World& world);

  void Initialize();
  bool initialized() const { return initialized_; }
  void Trace(const char* call);
  void Trace(const char* call, bool value);
  void Trace(const char* call, const std::string& value);
  AdInventory& inventory() { return inventory_; }
  Listeners<max::SdkConfiguration>& initializedListeners() { return initializedListeners_; }
  AppOpenListeners& appOpen() { return appOpen_; }
  max::AdInfo Info(AdFormatKind format, const std::string& unit) const;

 private:
  AdNetworkWorld world_;
  AdInventory inventory_;
  bool initialized_ = false;
  bool initializing_ = false;
  Listeners<max::SdkConfiguration> initializedListeners_;
  AppOpenListeners appOpen_;
};

}  // namespace platform
