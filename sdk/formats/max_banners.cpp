/*
 * Creates, shows and destroys simple banners and medium rectangles, and passes failed loads on to
 * AdMob. Both kinds share one set of event handlers, told apart by the flag big. The show and hide
 * methods record the caller's latest wish in the Kavaro component, and OnLoaded compares an
 * arriving ad with it, since a hide can come while a load is still running. Events pass through
 * inbox_ to the main thread, where Update drains them before it looks at the simple banner's
 * fail-over flag.
 */
#include "sdk/formats/max_banners.h"

#include <exception>

#include "engine/core/engine.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/attribution/kavaro_appsflyer.h"
#include "sdk/config/placeholder_reader.h"
#include "sdk/formats/admob_banners.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/revenue/revenue_ledger.h"

namespace sdk {

namespace {

namespace max = platform::max;

// Chooses format, placeholder and sub-placeholder together from big, so the two kinds are not
// mixed up in analytics. Requests and failures pass no info, as there is no ad to describe.
void Report(bool big, AdStatus status, const std::optional<max::AdInfo>& info) {
  Kavaro& k = Sdk();
  FirebaseManager::Instance().logMaxAdData(
      status, big ? AdFormats::MedRect : AdFormats::Banner,
      big ? k.Placeholder_BigBanner : k.Placeholder_Banner,
      big ? k.Bigbanner_subPlaceholder : k.banner_subPlaceholder, info);
}

}  // namespace

engine::Handle<MaxBanners>& MaxBanners::Instance() {
  return ManagerInstance<MaxBanners>();
}

void MaxBanners::Awake() {
  ClaimManager(*this, AdManagers::Current().maxBanners);
}

void MaxBanners::Start() {
  if (callbacksAdded_) return;
  callbacksAdded_ = true;
  // The tag object carries only its type, through which the same four subscriptions are made for
  // Banner and for MRec. The handlers outlive this call, so they capture big by value.
  auto subscribe = [this](auto tag, bool big) {
    using Cb = decltype(tag);
    Cb::OnAdLoadedEvent({*this, [this, big](std::string, max::AdInfo i) {
                           inbox_.Run([this, big, i] { OnLoaded(big, i); });
                         }});
    Cb::OnAdLoadFailedEvent({*this, [this, big](std::string, max::ErrorInfo e) {
                               inbox_.Run([this, big, e] { OnLoadFailed(big, e); });
                             }});
    Cb::OnAdClickedEvent({*this, [this, big](std::string, max::AdInfo i) {
                            inbox_.Run([this, big, i] { OnClicked(big, i); });
                          }});
    Cb::OnAdRevenuePaidEvent({*this, [this, big](std::string, max::AdInfo i) {
                                inbox_.Run([this, big, i] { OnPaid(big, i); });
                              }});
  };
  subscribe(max::MaxSdkCallbacks::Banner{}, false);
  subscribe(max::MaxSdkCallbacks::MRec{}, true);
}

// Several failures before one step lead to a single AdMob attempt, because they raise the same
// flag. A failure that was queued is handled in the same step that drains it.
void MaxBanners::Update() {
  inbox_.Drain();
  if (!showAdmobBannerOnMaxFailed) return;
  // Cleared before the attempt, so a missing AdMob manager is logged once per failure and not on
  // each frame.
  showAdmobBannerOnMaxFailed = false;
  Log("Banner Ads Failed to Show for Max Trying Admob.");
  AdmobBanners* admob = AdmobBanners::Instance().Get();
  if (admob == nullptr) {
    Log("Admob Banner Manager is Null.");
    return;
  }
  Kavaro& k = Sdk();
  const Placeholder* banners =
      PlaceholderReader::Instance().getPlceHolderObj(std::string_view("BannerAds"));
  // Uses AdMob's own stored size and position, not those of the MAX banner. Without a BannerAds
  // entry the banner is not adaptive.
  admob->ShowBanner(k.DefaultAdmobBannerSize, k.DefaultAdmobBannerPosition, k.mBannerExpandable,
                    banners != nullptr && banners->SimpleBanner.Adaptive);
}

// Size and expandable come from the shared banner interface and have no effect here, hence the
// unnamed parameters.
void MaxBanners::ShowBanner(int, int bannerPosition, bool, bool canBannerBeAdaptive) {
  Kavaro& k = Sdk();
  // A hide left over from an earlier banner would make OnLoaded destroy the new one as soon as it
  // arrives.
  k.bannerHideCallSent = false;
  k.DefaultMaxBannerPosition = bannerPosition;
  max::MaxSdk::CreateBanner(k.ApplovinBannerUnitID, bannerPosition);
  if (canBannerBeAdaptive) {
    max::MaxSdk::SetBannerExtraParameter(k.ApplovinBannerUnitID, "adaptive_banner", "true");
    Log("Showing Adaptive Banner");
  } else {
    Log("Showing Banner: Size Banner");
  }
  // All components are zero, alpha included, which makes the background transparent.
  max::MaxSdk::SetBannerBackgroundColor(k.ApplovinBannerUnitID, max::Color{0, 0, 0, 0});
  max::MaxSdk::ShowBanner(k.ApplovinBannerUnitID);
  Report(false, AdStatus::AdRequest, std::nullopt);
}

// Also works while a load is running: the flag stays set, and OnLoaded then destroys the late
// banner.
void MaxBanners::hideBanner() {
  Kavaro& k = Sdk();
  k.bannerHideCallSent = true;
  k.bannerBeingShown = false;
  Log("Hiding BannerAds");
  // The flags are already updated at this point, so an exception is logged and the recorded state
  // still says hidden.
  try {
    max::MaxSdk::DestroyBanner(k.ApplovinBannerUnitID);
  } catch (const std::exception& e) {
    Log(std::string("Exception while Hiding Max Banner: ") + e.what());
  }
}

void MaxBanners::showBigBanner(int bigBannerPosition) {
  Kavaro& k = Sdk();
  k.bigBannerHideCallSent = false;
  k.DefaultMaxMRECPosition = bigBannerPosition;
  // The position and the cleared hide flag are kept even when the call is refused here; no request
  // is reported or sent.
  if (!k.AdsSDKInitialized) {
    Log("SDK is not Initialized. Make sure you have called init function.");
    return;
  }
  Report(true, AdStatus::AdRequest, std::nullopt);
  max::MaxSdk::CreateMRec(k.ApplovinBigBannerUnitID, bigBannerPosition);
  max::MaxSdk::ShowMRec(k.ApplovinBigBannerUnitID);
}

void MaxBanners::hideBigBanner() {
  Kavaro& k = Sdk();
  k.bigBannerHideCallSent = true;
  k.BigbannerBeingShown = false;
  Log("Hiding BigBannerAds: ");
  try {
    max::MaxSdk::DestroyMRec(k.ApplovinBigBannerUnitID);
  } catch (const std::exception& e) {
    Log(std::string("Exception while Hiding Max MRec: ") + e.what());
  }
}

// Decides whether the loaded ad is still wanted. For show, hide, then loaded, the hide flag goes
// false, true, and the ad is destroyed here; without the hide it is marked as being shown.
void MaxBanners::OnLoaded(bool big, const max::AdInfo& info) {
  Kavaro& k = Sdk();
  if (big) {
    Log("BigBannerHandleAdLoaded event received Network: " + info.NetworkName);
    if (k.bigBannerHideCallSent) {
      hideBigBanner();
      // Has to follow hideBigBanner, which sets this flag itself; the simple banner's branch below
      // keeps the same order.
      k.bigBannerHideCallSent = false;
    } else {
      k.BigbannerBeingShown = true;
    }
    return;
  }
  k.bannerCalledBeforeInit = false;
  Log("BannerHandleAdLoaded event received Network: " + info.NetworkName);
  if (k.bannerHideCallSent) {
    hideBanner();
    k.bannerHideCallSent = false;
  } else {
    k.bannerBeingShown = true;
  }
}

void MaxBanners::OnLoadFailed(bool big, const max::ErrorInfo& error) {
  Kavaro& k = Sdk();
  Log(std::string(big ? "BigBannerHandleFailedToReceiveAd" : "BannerHandleFailedToReceiveAd") +
      " event received with message: " + error.Message);
  Report(big, AdStatus::AdFailedToShow, std::nullopt);
  // Without the fail-over nothing takes the failed ad's place, so the matching shown flag is
  // cleared.
  if (!k.ShowAdmobOnMaxFailOver) {
    (big ? k.BigbannerBeingShown : k.bannerBeingShown) = false;
    return;
  }
  // The simple banner is only marked here and Update makes the AdMob call; the medium rectangle
  // goes to AdMob within this handler.
  if (!big) {
    showAdmobBannerOnMaxFailed = true;
    return;
  }
  Log("Big Banner Ads Failed to Show for Max Trying Admob.");
  if (AdmobBanners* admob = AdmobBanners::Instance().Get()) {
    admob->showBigBanner(k.DefaultAdmobMRECPosition);
  } else {
    Log("Admob Banner Manager is Null.");
  }
}

void MaxBanners::OnClicked(bool big, const max::AdInfo& info) {
  Log("BannerAd Clicked");
  Kavaro& k = Sdk();
  // A click can take the player out of the app, so app-open ads are paused before the return.
  k.pauseOpenAdsTemporarily();
  k.isBannerClicked = true;
  Report(big, AdStatus::AdClick, info);
}

// Has no once-per-show mark like the interstitials: a banner refreshes while it stays up, so
// several paid events for it are normal and each valid one is counted.
void MaxBanners::OnPaid(bool big, const max::AdInfo& info) {
  if (!SanePaidValue(info.Revenue)) {
    Log(std::string(big ? "Max MRec" : "Max Banner") + " paid event with an impossible revenue " +
        std::to_string(info.Revenue) + " ignored.");
    return;
  }
  FirebaseManager& fm = FirebaseManager::Instance();
  Kavaro& k = Sdk();
  const PaidImpression paid =
      PaidImpression::FromMax(big ? AdFormats::MedRect : AdFormats::Banner,
                              big ? k.Placeholder_BigBanner : k.Placeholder_Banner,
                              big ? k.Bigbanner_subPlaceholder : k.banner_subPlaceholder, info);
  if (fm._FirebaseOkToUse) {
    fm.logMaxImpression(info);
    RevenueLedger::Current().Paid(paid);
  } else {
    // Not reported while analytics is not ready, but counted in the revenue total (and the
    // launch's tally) all the same.
    RevenueLedger::Current().CountOnly(paid);
  }
  // The attribution service takes medium rectangles as banners.
  if (auto* af = Kavaro_AppsFlyer::Instance().Get()) af->trackRevenue(paid, AdFormats::Banner);
}

}  // namespace sdk
