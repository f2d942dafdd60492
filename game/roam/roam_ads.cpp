/*
 * Turns the scene component's start, destruction and leave events into SdkLink's static ad calls.
 */
#include "game/roam/roam_ads.h"

#include "game/sdk_link/sdk_link.h"

namespace game {

void RoamAds::Start() {
  SdkLink::ShowBanner(placement, subPlacement);
}

void RoamAds::OnDestroy() {
  SdkLink::hideBanner();
}

void RoamAds::Leaving() {
  SdkLink::ShowInterstitial(placement, subPlacement);
}

}  // namespace game
