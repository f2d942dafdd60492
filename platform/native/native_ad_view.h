#pragma once

#include <string>

#include "engine/core/component.h"
#include "platform/admob/admob.h"
#include "platform/core/callback.h"

namespace platform {

// The native-ad SDK's view: placed on a screen, it loads its own ad (from the AdMob network's
// "native" inventory) each time it is enabled, renders it and raises paid (an AdMob-style
// value), failed, loaded and clicked. Traced as `ad` records of the "AdMob" network.
class NativeAdView : public engine::Component {
 public:
  std::string adUnitId = "native-default";

  void OnEnable() override;
  // What the view shows now: "loading", "failed" or "shown" (an ad rendered in it).
  const std::string& state() const { return state_; }

  Callback<admob::AdValue> onAdPaid;
  Callback<> onAdFailedToLoad;
  Callback<> onAdLoaded;
  Callback<> onAdClicked;

 private:
  uint64_t generation_ = 0;  // answers of an earlier enabling are dropped
  std::string state_ = "loading";
};

}  // namespace platform
