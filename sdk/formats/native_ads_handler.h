#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "platform/admob/admob.h"

namespace engine {
class GameObject;
}

namespace sdk {

// Switches a screen's native-ad view on or off by the placement configuration (read once, when
// the handler starts) and reports the view's clicks and paid impressions.
class Kavaro_NativeAdsHandler : public engine::Component {
 public:
  engine::Handle<engine::GameObject> nativeAdHolder;  // the object of the native-ad view

  void Awake() override;
  void Start() override;

  void AdClicked();
  void AdLoaded();
  void AdFailed();
  void OnAdPaid(const platform::admob::AdValue& value);
};

}  // namespace sdk
