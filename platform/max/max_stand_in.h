#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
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
  // One format's subscribers.
  struct FormatListeners {
    Listeners<std::string, max::AdInfo> loaded, displayed, hidden, clicked, revenuePaid;
    Listeners<std::string, max::ErrorInfo> loadFailed;
    Listeners<std::string, max::ErrorInfo, max::AdInfo> displayFailed;
    Listeners<std::string, max::Reward, max::AdInfo> reward;
  };

  explicit MaxStandIn(const World& world);

  void Initialize();
  bool initialized() const { return initialized_; }
  void Trace(const char* call);
  void Trace(const char* call, bool value);
  void Trace(const char* call, const std::string& value);
  AdInventory& inventory() { return inventory_; }
  Listeners<max::SdkConfiguration>& initializedListeners() { return initializedListeners_; }
  FormatListeners& appOpen() { return listeners(max::Format::AppOpen); }
  FormatListeners& listeners(max::Format format) { return listeners_[static_cast<int>(format)]; }
  max::AdInfo Info(AdFormatKind format, const std::string& unit) const;

  // Full-screen formats: load (a second load of a unit while one is in flight is ignored, as
  // the library does), readiness, show (a show without a loaded ad fails to display).
  void Load(max::Format format, const std::string& unit);
  bool Ready(max::Format format, const std::string& unit);
  void Show(max::Format format, const std::string& unit, const std::string& placement);
  // Banners and medium rectangles: one view per unit, loading from its creation.
  void CreateView(max::Format format, const std::string& unit, max::AdViewPosition position);
  void ShowView(max::Format format, const std::string& unit);
  void DestroyView(max::Format format, const std::string& unit);
  bool ViewExists(max::Format format, const std::string& unit) const;
  void TraceView(max::Format format, const std::string& unit, const char* call,
                 const std::string& value);

 private:
  AdNetworkWorld world_;
  AdInventory inventory_;
  bool initialized_ = false;
  bool initializing_ = false;
  Listeners<max::SdkConfiguration> initializedListeners_;
  FormatListeners listeners_[5];
  struct View {
    uint64_t generation = 0;
    bool shown = false;
  };
  std::map<std::pair<max::Format, std::string>, View> views_;
  std::set<std::pair<max::Format, std::string>> loading_;  // full-screen loads in flight
  uint64_t nextGeneration_ = 1;
};

}  // namespace platform
