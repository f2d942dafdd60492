/*
 * Passes the game's ad requests to the Kavaro instance and its events to FirebaseManager. Each ad
 * call looks the instance up afresh and does nothing to it when there is none, so callers need no
 * check of their own. Placement names go through PlacementNamed on the way.
 */
#include "game/sdk_link/sdk_link.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/core/placeholders.h"
#include "sdk/kavaro/kavaro.h"

namespace game {

namespace {

// The placement named, or Default (with a warning) for a name that is none.
sdk::Placeholders PlacementNamed(std::string_view name) {
  const auto& names = sdk::kPlaceholderNames;
  const auto it = std::find(names.begin(), names.end(), name);
  // The position in the name table becomes the enum value, so both must keep the same order: a
  // match at position 2 yields the enumerator whose value is 2.
  if (it != names.end()) return static_cast<sdk::Placeholders>(it - names.begin());
  engine::Debug::LogWarning("Unknown ad placement \"" + std::string(name) + "\": using Default");
  return sdk::Placeholders::Default;
}

}  // namespace

void SdkLink::showRewardedVideoAds(std::string_view placeHolderName,
                                   std::string_view subPlaceholder,
                                   engine::Handle<engine::Component> owner,
                                   std::function<void()> rewardedAdCompleted) {
  sdk::Kavaro* kavaro = sdk::Kavaro::Instance().Get();
  if (kavaro == nullptr) {
    engine::Debug::Log("Rewarded video not shown: no ads SDK loaded (placement " +
                       std::string(placeHolderName) + ", " + std::string(subPlaceholder) + ")");
    // The completion is dropped here without being called.
    return;
  }
  kavaro->showRewardedVideoAds(
      PlacementNamed(placeHolderName), std::string(subPlaceholder),
      [owner, done = std::move(rewardedAdCompleted)] {
        // The owner is tested when the callback runs, not when the ad is requested, as it may be
        // gone by then. Testing `done` matters too, since calling an empty std::function throws.
        if (owner && done) done();
      },
      nullptr);
}

void SdkLink::ShowBanner(std::string_view placeHolderName, std::string_view subPlaceholder) {
  if (sdk::Kavaro* kavaro = sdk::Kavaro::Instance().Get()) {
    kavaro->ShowBanner(PlacementNamed(placeHolderName), std::string(subPlaceholder), 0, 0, 0,
                       false);
  }
}

void SdkLink::hideBanner() {
  sdk::Kavaro* kavaro = sdk::Kavaro::Instance().Get();
  // The facade is called only while it reports a banner up, so hiding without one, or twice, is
  // harmless to callers.
  if (kavaro != nullptr && kavaro->bannerBeingShown) kavaro->hideBanner();
}

void SdkLink::ShowInterstitial(std::string_view placeHolderName, std::string_view subPlaceholder) {
  if (sdk::Kavaro* kavaro = sdk::Kavaro::Instance().Get()) {
    kavaro->ShowInterestitial(PlacementNamed(placeHolderName), std::string(subPlaceholder),
                              nullptr);
  }
}

void SdkLink::hideBigBanner() {
  if (sdk::Kavaro* kavaro = sdk::Kavaro::Instance().Get()) kavaro->hideBigBanner();
}

// Unlike the ad calls, this does not depend on a Kavaro instance.
void SdkLink::logEvent(std::string_view name) {
  sdk::FirebaseManager::Instance().logEvent(std::string(name));
}

}  // namespace game
