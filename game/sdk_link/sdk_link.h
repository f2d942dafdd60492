#pragma once

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

// The game's calls into the ads SDK and its analytics, in one place: rewarded videos and the
// medium-rectangle banner through `Kavaro`'s facade, events through `FirebaseManager`. In a
// scene without the SDK (no `Kavaro` loaded) a rewarded video is never shown: the caller's
// completion never runs, which the game treats as "no video" (offers stay open, badges stay).
class SdkLink {
 public:
  static constexpr std::string_view kDefaultPlacement = "Default";

  // Asks for a rewarded video at a placement (a `Kavaro::Placeholders` member name);
  // `rewardedAdCompleted` runs once, on the frame after the ad closes with its reward earned,
  // and only while `owner` lives.
  static void showRewardedVideoAds(std::string_view placeHolderName,
                                   std::string_view subPlaceholder,
                                   engine::Handle<engine::Component> owner,
                                   std::function<void()> rewardedAdCompleted);
  // A rewarded video at placement Default (sub-placement "Default") whose reward calls
  // `rewardedAdCompleted` on `owner`, while the owner lives.
  template <class T>
  static void ShowDefaultRewardedVideo(T& owner, void (T::*rewardedAdCompleted)()) {
    const engine::Handle<T> self(&owner);
    showRewardedVideoAds(kDefaultPlacement, kDefaultPlacement,
                         engine::Handle<engine::Component>(&owner), [self, rewardedAdCompleted] {
                           if (T* target = self.Get()) (target->*rewardedAdCompleted)();
                         });
  }
  // Takes down a medium-rectangle banner.
  static void hideBigBanner();
  // Asks for the simple banner at the top of the screen (the configuration's "BannerAds" entry
  // decides whether and from which session it shows), and takes it down when it is up.
  static void ShowBanner(std::string_view placeHolderName, std::string_view subPlaceholder);
  static void hideBanner();
  // Asks for an interstitial at a placement, under the facade's usual gates; no callback.
  static void ShowInterstitial(std::string_view placeHolderName, std::string_view subPlaceholder);
  // One analytics event without parameters.
  static void logEvent(std::string_view name);
};

}  // namespace game
