#pragma once

#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "sdk/core/placeholders.h"

namespace engine {
class Component;
}

namespace sdk {

// What the facade asks of the format managers (interstitial, rewarded video, rewarded
// interstitial, banners). Each manager component implements its interface and registers itself
// in the launch's AdManagers when created; the facade and the app-open manager reach them only
// through these slots and take the path for an absent manager when a slot is empty.

class InterstitialManager {
 public:
  virtual ~InterstitialManager() = default;
  virtual bool ShowInterestitial(std::function<void()> closed) = 0;
  virtual bool isInterestitialReadyToShow(Placeholders placement, bool loadIfMissing) = 0;
  virtual void loadInterestitials() = 0;
};

class RewardedManager {
 public:
  virtual ~RewardedManager() = default;
  virtual bool showRewardedVideoAds(std::function<void()> completed,
                                    std::function<void()> failed) = 0;
  virtual bool isRewardedVideoAdAvailable(Placeholders placement, bool loadIfMissing) = 0;
  virtual void loadRewardedVideoAds() = 0;
};

class RewardedInterstitialManager {
 public:
  virtual ~RewardedInterstitialManager() = default;
  virtual bool showAdmobRVInter(int placement, std::function<void()> completed,
                                std::function<void()> failed) = 0;
  virtual bool isRewardedIntertitialAvailable() = 0;
  virtual void loadAdmobRVInter() = 0;
};

class BannerManager {
 public:
  virtual ~BannerManager() = default;
  // AdMob size and position, as the AdMob banner manager takes them; MAX ignores the size.
  virtual void setAdmobSizeAndPositionForBanners(int size, int position) {
    (void)size;
    (void)position;
  }
  virtual void ShowBanner(int size, int position, bool expandable, bool adaptive) = 0;
  virtual void setBigBannerPosition(int position) { (void)position; }
  virtual void showBigBanner(int position) = 0;
  virtual void hideBanner() = 0;
  virtual void hideBigBanner() = 0;
};

// The launch's format managers, held by handle (empty until a manager registers).
struct AdManagers {
  engine::Handle<engine::Component> interstitials;
  engine::Handle<engine::Component> rewarded;
  engine::Handle<engine::Component> rewardedInterstitial;
  engine::Handle<engine::Component> admobBanners;
  engine::Handle<engine::Component> maxBanners;

  static AdManagers& Current();
  InterstitialManager* Interstitials() const;
  RewardedManager* Rewarded() const;
  RewardedInterstitialManager* RewardedInterstitial() const;
  BannerManager* AdmobBanners() const;
  BannerManager* MaxBanners() const;
};

}  // namespace sdk
