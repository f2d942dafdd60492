/*
 * Finds the launch's ad managers and turns each stored component handle into the interface its
 * callers need, giving null for an empty slot.
 */
#include "sdk/kavaro/ad_managers.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace sdk {

namespace {

// The component and manager interfaces are unrelated bases, so only a dynamic cast can cross
// between them. A component without the interface gives null.
template <class I>
I* As(const engine::Handle<engine::Component>& h) {
  return dynamic_cast<I*>(h.Get());
}

}  // namespace

AdManagers& AdManagers::Current() {
  return engine::Engine::Current().State<AdManagers>();
}
InterstitialManager* AdManagers::Interstitials() const {
  return As<InterstitialManager>(interstitials);
}
RewardedManager* AdManagers::Rewarded() const {
  return As<RewardedManager>(rewarded);
}
RewardedInterstitialManager* AdManagers::RewardedInterstitial() const {
  return As<RewardedInterstitialManager>(rewardedInterstitial);
}
BannerManager* AdManagers::AdmobBanners() const {
  return As<BannerManager>(admobBanners);
}
BannerManager* AdManagers::MaxBanners() const {
  return As<BannerManager>(maxBanners);
}

}  // namespace sdk
