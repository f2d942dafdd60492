#include "sdk/register_sdk.h"

#include "engine/meta/registry.h"
#include "platform/native/native_ad_view.h"
#include "sdk/analytics/bytebrew_helper.h"
#include "sdk/attribution/kavaro_appsflyer.h"
#include "sdk/formats/ad_shower.h"
#include "sdk/formats/admob_banners.h"
#include "sdk/formats/admob_rv_inter.h"
#include "sdk/formats/interestitials_manager.h"
#include "sdk/formats/max_banners.h"
#include "sdk/formats/native_ads_handler.h"
#include "sdk/formats/rv_manager.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/openads/open_ads_manager.h"

namespace sdk {

void RegisterSdkComponents(engine::Registry& registry) {
  registry.Register<Kavaro>("Kavaro")
      .Field("sdkVersion", &Kavaro::sdkVersion)
      .Field("SplashSceneName", &Kavaro::SplashSceneName)
      .Field("MainMenuSceneName", &Kavaro::MainMenuSceneName)
      .Field("EnableByteBrew", &Kavaro::EnableByteBrew)
      .Field("EnableAppsflyer", &Kavaro::EnableAppsflyer)
      .Field("AppsFlyerID", &Kavaro::AppsFlyerID)
      .Field("ItunesID", &Kavaro::ItunesID)
      .Field("EnableBannerOnInit", &Kavaro::EnableBannerOnInit)
      .Field("isChildDirected", &Kavaro::isChildDirected)
      .Field("AdmobOpenAdID", &Kavaro::AdmobOpenAdID)
      .Field("AdmobBannerID", &Kavaro::AdmobBannerID)
      .Field("AdmobBigBannerID", &Kavaro::AdmobBigBannerID)
      .Field("AdmobInterID", &Kavaro::AdmobInterID)
      .Field("AdmobRVideoID", &Kavaro::AdmobRVideoID)
      .Field("AdmobRVInterID", &Kavaro::AdmobRVInterID)
      .Field("ApplovinOpenAdID", &Kavaro::ApplovinOpenAdID)
      .Field("ApplovinBannerUnitID", &Kavaro::ApplovinBannerUnitID)
      .Field("ApplovinBigBannerUnitID", &Kavaro::ApplovinBigBannerUnitID)
      .Field("ApplovoinInterestitialUnitID", &Kavaro::ApplovoinInterestitialUnitID)
      .Field("ApplovoinRewardedVideoUnitID", &Kavaro::ApplovoinRewardedVideoUnitID)
      .Field("ByteBrewHelperObject", &Kavaro::ByteBrewHelperObject)
      .Field("AppsFlyerObject", &Kavaro::AppsFlyerObject)
      .Field("OpenAdBG", &Kavaro::OpenAdBG)
      .Field("RateUsDialog", &Kavaro::RateUsDialog)
      .Field("NoInternetDialog", &Kavaro::NoInternetDialog)
      .Field("RVInterObject", &Kavaro::RVInterObject)
      .Op("disableNoInternetDialog", &Kavaro::disableNoInternetDialog)
      .Op("openReviewDialogByGoogle", &Kavaro::openReviewDialogByGoogle)
      .Op("pauseOpenAdsTemporarily", &Kavaro::pauseOpenAdsTemporarily)
      .Op("enableOpenAdsWhichWereTemporarilyPaused",
          &Kavaro::enableOpenAdsWhichWereTemporarilyPaused)
      .Op("hideBanner", &Kavaro::hideBanner)
      .Op("hideBigBanner", &Kavaro::hideBigBanner);
  registry.Register<OpenAdsManager>("OpenAdsManager");
  registry.Register<ByteBrewHelper>("ByteBrewHelper");
  registry.Register<Kavaro_AppsFlyer>("Kavaro_AppsFlyer");
  registry.Register<InterestitialsManager>("InterestitialsManager")
      .Op("loadInterestitials", &InterestitialsManager::loadInterestitials);
  registry.Register<RVManager>("RVManager")
      .Op("loadRewardedVideoAds", &RVManager::loadRewardedVideoAds);
  registry.Register<AdmobRVInter>("AdmobRVInter")
      .Op("loadAdmobRVInter", &AdmobRVInter::loadAdmobRVInter);
  registry.Register<AdmobBanners>("AdmobBanners");
  registry.Register<MaxBanners>("MaxBanners");
  registry.Register<AdShower>("AdShower")
      .Field("ShowIntestitial", &AdShower::ShowIntestitial)
      .Field("showreward", &AdShower::showreward)
      .Field("fail", &AdShower::fail);
  registry.Register<Kavaro_NativeAdsHandler>("Kavaro_NativeAdsHandler")
      .Field("nativeAdHolder", &Kavaro_NativeAdsHandler::nativeAdHolder);
  // The native-ad SDK's view, a stand-in of the outside library.
  registry.Register<platform::NativeAdView>("NativeAdView")
      .Field("adUnitId", &platform::NativeAdView::adUnitId);
}

}  // namespace sdk
