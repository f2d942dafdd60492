#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "platform/max/max.h"
#include "sdk/formats/format_support.h"
#include "sdk/kavaro/ad_managers.h"

namespace sdk {

// AppLovin MAX banners and medium rectangles, with the fail-over to AdMob when a MAX load fails
// (the simple banner's on the next frame, the medium rectangle's at once).
class MaxBanners : public engine::Component, public BannerManager {
 public:
  static engine::Handle<MaxBanners>& Instance();

  bool showAdmobBannerOnMaxFailed = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowBanner(int size, int bannerPosition, bool expandable, bool canBannerBeAdaptive) override;
  void hideBanner() override;
  void showBigBanner(int bigBannerPosition) override;
  void hideBigBanner() override;

 private:
  void OnLoaded(bool big, const platform::max::AdInfo& info);
  void OnLoadFailed(bool big, const platform::max::ErrorInfo& error);
  void OnClicked(bool big, const platform::max::AdInfo& info);
  void OnPaid(bool big, const platform::max::AdInfo& info);
  MainThreadInbox inbox_;
  bool callbacksAdded_ = false;
};

}  // namespace sdk
