#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "platform/admob/admob.h"
#include "sdk/formats/format_support.h"
#include "sdk/kavaro/ad_managers.h"

namespace sdk {

// AdMob banners and medium rectangles: builds a new view for every show (adaptive size,
// collapsible extra by position), answers hides that arrive while a view loads, keeps the SDK's
// banner-on-screen flags and reports requests, clicks, failures and paid impressions.
class AdmobBanners : public engine::Component, public BannerManager {
 public:
  static engine::Handle<AdmobBanners>& Instance();

  std::shared_ptr<platform::admob::BannerView> SimplebannerView;
  std::shared_ptr<platform::admob::BannerView> BigBannerView;
  bool AreExpandableBanner = false;
  platform::admob::AdRequest SimpleBannerRequest;
  platform::admob::AdRequest BigBannerRequest;

  void Awake() override;
  void Update() override { inbox_.Drain(); }
  void OnDestroy() override;

  // Sizes: 0 the standard banner, 1 the medium rectangle. Positions: the AdPosition values.
  void setAdmobSizeAndPositionForBanners(int adSize, int bannerPosition) override;
  void ShowBanner(int adSize, int bannerPosition, bool CanBannerBeCollapseAble,
                  bool CanBannerBeAdaptive) override;
  void hideBanner() override;
  void setBigBannerPosition(int bigBannerPosition) override;
  void showBigBanner(int bigBannerPosition) override;
  void hideBigBanner() override;

  // The collapsible extra a position gets ("top", "bottom" or none).
  static const char* CollapsibleFor(platform::admob::AdPosition position);

 private:
  void Subscribe(const std::shared_ptr<platform::admob::BannerView>& view, bool big);
  MainThreadInbox inbox_;
};

}  // namespace sdk
