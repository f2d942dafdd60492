/*
 * Fills the engine's registry with the SDK's component classes, giving each a text name and, where
 * needed, named fields and named operations bound to its members. One function does it all and
 * keeps no state of its own; the result lives in the registry the caller passes in. It has to run
 * before anything looks up one of these classes by name.
 */
#include "sdk/register_sdk.h"

#include "engine/meta/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/native/native.h"
#include "sdk/analytics/bytebrew_helper.h"
#include "sdk/attribution/kavaro_appsflyer.h"
#include "sdk/dialogs/sdk_dialogs.h"
#include "sdk/formats/ad_shower.h"
#include "sdk/formats/admob_banners.h"
#include "sdk/formats/admob_rv_inter.h"
#include "sdk/formats/interestitials_manager.h"
#include "sdk/formats/max_banners.h"
#include "sdk/formats/native_ads_handler.h"
#include "sdk/formats/rv_manager.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/notification/daily_notification.h"
#include "sdk/openads/open_ads_manager.h"
#include "sdk/quality/quality_adjuster.h"
#include "sdk/review/google_play_review_manager.h"
#include "sdk/review/rate_us.h"

namespace sdk {

// Each statement registers one class, and the chained Field and Op calls belong to the class that
// opened the chain. The strings are independent of the members beside them: renaming a member
// forces a change to the pointer but not to the text, so whatever refers to the old text keeps
// working only if the string stays as it is. Taking a member's address needs the complete class,
// hence a header for every class named here.
void RegisterSdkComponents(engine::Registry& registry) {
  // Holds the ad unit ids of both networks in one place: six for AdMob and five for AppLovin,
  // where AdmobRVInterID has no AppLovin counterpart. Spellings such as
  // ApplovoinInterestitialUnitID are part of the key and must be matched letter for letter.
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
  // Registered by name alone. Its many public flags are running state with defaults in the class,
  // and none can be set through this table.
  registry.Register<OpenAdsManager>("OpenAdsManager");
  registry.Register<ByteBrewHelper>("ByteBrewHelper");
  registry.Register<Kavaro_AppsFlyer>("Kavaro_AppsFlyer");
  // Only the tuning values are fields; the current level, the memory readings and the other state
  // stay out. The four memory thresholds must rise from Poor to high, because each band runs from
  // one to the next: with a medium threshold of 900 and a low one of 1000, no reading could select
  // Medium. The text "CheckBatteryStatus" is the same one Update passes to InvokeRepeating, so the
  // two should change together.
  registry.Register<QualityAdjuster>("QualityAdjuster")
      .Field("checkInterval", &QualityAdjuster::checkInterval)
      .Field("minTargetFrameRate", &QualityAdjuster::minTargetFrameRate)
      .Field("PoorMemoryThreshold", &QualityAdjuster::PoorMemoryThreshold)
      .Field("lowMemoryThreshold", &QualityAdjuster::lowMemoryThreshold)
      .Field("mediumMemoryThreshold", &QualityAdjuster::mediumMemoryThreshold)
      .Field("highMemoryThreshold", &QualityAdjuster::highMemoryThreshold)
      .Op("CheckBatteryStatus", &QualityAdjuster::CheckBatteryStatus)
      .Op("CheckQualityAgain", &QualityAdjuster::CheckQualityAgain);
  registry.Register<GooglePlayReviewManager>("GooglePlayReviewManager");
  // Four slots, one for each pairing of two orientations with two dialog types.
  registry.Register<RateUsOrientationManager>("RateUsOrientationManager")
      .Field("LandscapeDialogType1", &RateUsOrientationManager::LandscapeDialogType1)
      .Field("PortraitDialogType1", &RateUsOrientationManager::PortraitDialogType1)
      .Field("LandscapeDialogType2", &RateUsOrientationManager::LandscapeDialogType2)
      .Field("PortraitDialogType2", &RateUsOrientationManager::PortraitDialogType2);
  // Has two operations that can be reached by name, unlike RateUSManagerType2 further down, which
  // registers fields only.
  registry.Register<RateUSManager>("RateUSManager")
      .Field("filledStars", &RateUSManager::filledStars)
      .Field("NotNowButtonTxt", &RateUSManager::NotNowButtonTxt)
      .Field("NotNowBtn", &RateUSManager::NotNowBtn)
      .Field("CloseBtn", &RateUSManager::CloseBtn)
      .Field("parentObj", &RateUSManager::parentObj)
      .Op("closePanel", &RateUSManager::closePanel)
      .Op("closeButtonPressed", &RateUSManager::closeButtonPressed);
  registry.Register<EmptyStarModel>("EmptyStarModel")
      .Field("manager", &EmptyStarModel::manager)
      .Field("currentIndex", &EmptyStarModel::currentIndex);
  // Shares four field names with RateUSManager but has ReviewButton in place of NotNowButtonTxt,
  // so data written for one does not fit the other unchanged.
  registry.Register<RateUSManagerType2>("RateUSManagerType2")
      .Field("filledStars", &RateUSManagerType2::filledStars)
      .Field("NotNowBtn", &RateUSManagerType2::NotNowBtn)
      .Field("ReviewButton", &RateUSManagerType2::ReviewButton)
      .Field("CloseBtn", &RateUSManagerType2::CloseBtn)
      .Field("parentObj", &RateUSManagerType2::parentObj);
  // Days 1, 3 and 7 each have an id and a text, while the title and the channel are common to all
  // three. The prefixes differ: ids begin with Day1, texts with D1.
  registry.Register<DailyNotification>("DailyNotification")
      .Field("channelID", &DailyNotification::channelID)
      .Field("channelName", &DailyNotification::channelName)
      .Field("Day1NotificationID", &DailyNotification::Day1NotificationID)
      .Field("Day3NotificationID", &DailyNotification::Day3NotificationID)
      .Field("Day7NotificationID", &DailyNotification::Day7NotificationID)
      .Field("NotificationTitle", &DailyNotification::NotificationTitle)
      .Field("D1NotificationText", &DailyNotification::D1NotificationText)
      .Field("D3NotificationText", &DailyNotification::D3NotificationText)
      .Field("D7NotificationText", &DailyNotification::D7NotificationText);
  // The key is "quite", as the method is spelled; "quit" would not match this entry.
  registry.Register<NoInternetDialog>("NoInternetDialog")
      .Field("landscape", &NoInternetDialog::landscape)
      .Field("portrait", &NoInternetDialog::portrait)
      .Op("quite", &NoInternetDialog::quite)
      .Op("retry", &NoInternetDialog::retry)
      .Op("OpenWifiSettings", &NoInternetDialog::OpenWifiSettings)
      .Op("OpenAndroidWifiSettings", &NoInternetDialog::OpenAndroidWifiSettings);
  registry.Register<ATTDialog>("ATTDialog")
      .Field("portrait", &ATTDialog::portrait)
      .Field("landscape", &ATTDialog::landscape)
      .Op("OKClicked", &ATTDialog::OKClicked);
  // The key here is "portait", whereas ATTDialog and NoInternetDialog use "portrait", so a field
  // name copied from either of them does not match.
  registry.Register<CustomATT>("CustomATT")
      .Field("portait", &CustomATT::portait)
      .Field("landscape", &CustomATT::landscape);
  // This class and the next two expose a single load operation each and no fields; the ad unit ids
  // are registered as fields of Kavaro above.
  registry.Register<InterestitialsManager>("InterestitialsManager")
      .Op("loadInterestitials", &InterestitialsManager::loadInterestitials);
  registry.Register<RVManager>("RVManager")
      .Op("loadRewardedVideoAds", &RVManager::loadRewardedVideoAds);
  registry.Register<AdmobRVInter>("AdmobRVInter")
      .Op("loadAdmobRVInter", &AdmobRVInter::loadAdmobRVInter);
  registry.Register<AdmobBanners>("AdmobBanners");
  registry.Register<MaxBanners>("MaxBanners");
  // ShowIntestitial is spelled differently from the Interestitial used in other names here, and
  // the key follows the member.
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
