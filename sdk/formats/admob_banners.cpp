/*
 * Shows AdMob banners and medium rectangles, holding at most one view of each kind. A show stores
 * its choices in the shared Kavaro object, destroys the previous view, builds a new one,
 * subscribes to it and then starts loading. The view's events pass through inbox_, which Update
 * drains, and are dropped unless their view is still the held one. Those that pass the check
 * update the on-screen flags or go on to analytics, attribution and the revenue ledger.
 */
#include "sdk/formats/admob_banners.h"

#include "engine/core/engine.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/attribution/kavaro_appsflyer.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/kavaro/service_settings.h"
#include "sdk/revenue/revenue_ledger.h"

namespace sdk {

namespace {

namespace admob = platform::admob;

admob::AdSize SizeOf(int size) {
  return size == 1 ? admob::AdSize::MediumRectangle() : admob::AdSize::Banner();
}
// The range is checked before the cast because callers pass plain integers; -1 or a number above
// Center becomes Bottom.
admob::AdPosition PositionOf(int position) {
  return position >= 0 && position <= static_cast<int>(admob::AdPosition::Center)
             ? static_cast<admob::AdPosition>(position)
             : admob::AdPosition::Bottom;
}
// Takes the pointer by reference so that the member itself ends up null, which is what later
// checks for a held view test. An empty pointer is left alone, so dropping twice does no harm.
void DropView(std::shared_ptr<admob::BannerView>& view) {
  if (!view) return;
  view->Destroy();  // a destroyed view raises nothing more: its handlers are gone with it
  view.reset();
}

}  // namespace

engine::Handle<AdmobBanners>& AdmobBanners::Instance() {
  return ManagerInstance<AdmobBanners>();
}

void AdmobBanners::Awake() {
  ClaimManager(*this, AdManagers::Current().admobBanners);
}

void AdmobBanners::OnDestroy() {
  DropView(SimplebannerView);
  DropView(BigBannerView);
}

// Center has no edge to name and yields null, so a caller must test the result before using it as
// text. The last return covers numbers that match no case.
const char* AdmobBanners::CollapsibleFor(admob::AdPosition position) {
  switch (position) {
    case admob::AdPosition::Top:
    case admob::AdPosition::TopLeft:
    case admob::AdPosition::TopRight:
      return "top";
    case admob::AdPosition::Bottom:
    case admob::AdPosition::BottomLeft:
    case admob::AdPosition::BottomRight:
      return "bottom";
    case admob::AdPosition::Center:
      return nullptr;
  }
  return nullptr;
}

void AdmobBanners::setAdmobSizeAndPositionForBanners(int adSize, int bannerPosition) {
  Kavaro& k = Sdk();
  k.DefaultAdmobBannerSize = adSize;
  k.DefaultAdmobBannerPosition = bannerPosition;
}

// Collapsing needs both the caller's flag and the setting, which is read afresh at every show. The
// earlier hide mark is cleared first; left set, it would make the load handler hide this new
// banner.
void AdmobBanners::ShowBanner(int adSize, int bannerPosition, bool CanBannerBeCollapseAble,
                              bool CanBannerBeAdaptive) {
  Kavaro& k = Sdk();
  AreExpandableBanner = ServiceSettings::Current().AreExpandableBanner;
  k.bannerHideCallSent = false;
  setAdmobSizeAndPositionForBanners(adSize, bannerPosition);
  admob::AdSize size = SizeOf(adSize);
  // Adaptive wins over adSize: with adSize 1 and the flag set, the view gets the full-width
  // adaptive size, though 1 is still what was stored as the default.
  if (CanBannerBeAdaptive) {
    size = admob::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(
        admob::AdSize::FullWidth);
    Log("Showing Adaptive Banner");
  } else {
    Log("Showing Custom Size Banner");
  }
  DropView(SimplebannerView);
  const admob::AdPosition position = PositionOf(bannerPosition);
  SimplebannerView = std::make_shared<admob::BannerView>(k.AdmobBannerID, size, position);
  // A fresh request keeps a collapsible extra from an earlier show out of this one.
  SimpleBannerRequest = admob::AdRequest{};
  if (CanBannerBeCollapseAble && AreExpandableBanner) {
    Log("Banners are Collapseable");
    if (const char* side = CollapsibleFor(position))
      SimpleBannerRequest.Extras["collapsible"] = side;
  }
  // Handlers go on before loading starts, so no load result can arrive unheard.
  Subscribe(SimplebannerView, false);
  SimplebannerView->LoadAd(SimpleBannerRequest);
  FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::Banner,
                                           k.Placeholder_Banner, k.banner_subPlaceholder,
                                           std::nullopt);
}

// Hiding destroys the view, so the next show has to load again. The flags are set even when no
// view is held.
void AdmobBanners::hideBanner() {
  Kavaro& k = Sdk();
  k.bannerHideCallSent = true;
  k.bannerBeingShown = false;
  if (SimplebannerView) {
    DropView(SimplebannerView);
    Log("Hiding BannerAds");
  }
}

void AdmobBanners::setBigBannerPosition(int bigBannerPosition) {
  Sdk().DefaultAdmobMRECPosition = bigBannerPosition;
}

void AdmobBanners::showBigBanner(int bigBannerPosition) {
  Kavaro& k = Sdk();
  k.bigBannerHideCallSent = false;
  k.DefaultAdmobMRECPosition = bigBannerPosition;
  DropView(BigBannerView);
  BigBannerView = std::make_shared<admob::BannerView>(
      k.AdmobBigBannerID, admob::AdSize::MediumRectangle(), PositionOf(k.DefaultAdmobMRECPosition));
  BigBannerRequest = admob::AdRequest{};
  Subscribe(BigBannerView, true);
  BigBannerView->LoadAd(BigBannerRequest);
  FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::MedRect,
                                           k.Placeholder_BigBanner, k.Bigbanner_subPlaceholder,
                                           std::nullopt);
}

void AdmobBanners::hideBigBanner() {
  Kavaro& k = Sdk();
  k.bigBannerHideCallSent = true;
  k.BigbannerBeingShown = false;
  if (BigBannerView) {
    DropView(BigBannerView);
    Log("Hiding BigBannerAds: ");
  }
}

void AdmobBanners::Subscribe(const std::shared_ptr<admob::BannerView>& view, bool big) {
  const AdFormats format = big ? AdFormats::MedRect : AdFormats::Banner;
  auto report = [big, format](AdStatus status, const std::optional<admob::AdValue>& value) {
    Kavaro& k = Sdk();
    FirebaseManager::Instance().logAdmobData(
        status, format, big ? k.Placeholder_BigBanner : k.Placeholder_Banner,
        big ? k.Bigbanner_subPlaceholder : k.banner_subPlaceholder, value);
  };
  // Every handler runs on the main thread, and only for the view currently held.
  std::weak_ptr<admob::BannerView> weak = view;
  // The handlers are stored in the view, so a strong pointer here could keep the view alive
  // through itself. The comparison rejects events of a view that has since been hidden or
  // replaced.
  auto current = [this, weak, big] {
    auto v = weak.lock();
    return v && v == (big ? BigBannerView : SimplebannerView);
  };
  // Checks the view when the queued work runs, not when the event arrives, since a hide or a new
  // show may come in between.
  auto on = [this, current](std::function<void()> work) {
    return platform::Callback<>(*this, [this, current, work] {
      inbox_.Run([current, work] {
        if (current()) work();
      });
    });
  };
  view->OnBannerAdLoaded = on([this, big] {
    Kavaro& k = Sdk();
    if (big) {
      Log("BigBannerHandleAdLoaded event received Network: AB");
      if (k.bigBannerHideCallSent) {
        // hideBigBanner sets the mark again, so it has to be cleared after the call, not before.
        hideBigBanner();
        k.bigBannerHideCallSent = false;
      } else {
        k.BigbannerBeingShown = true;
      }
      return;
    }
    k.bannerCalledBeforeInit = false;
    if (k.bannerHideCallSent) {
      hideBanner();
      k.bannerHideCallSent = false;
    } else {
      k.bannerBeingShown = true;
    }
  });
  view->OnBannerAdLoadFailed = platform::Callback<admob::LoadAdError>(
      *this, [this, current, big, report](admob::LoadAdError e) {
        inbox_.Run([current, big, report, e] {
          if (!current()) return;
          Log(std::string(big ? "BigBannerHandleFailedToReceiveAd"
                              : "BannerHandleFailedToReceiveAd") +
              " event received with message: " + e.GetMessage());
          if (big) Sdk().BigbannerBeingShown = false;
          report(AdStatus::AdFailedToShow, std::nullopt);
        });
      });
  view->OnAdFullScreenContentOpened = on([big, report] {
    if (big) Log("BigBannerHandleAdOpened event received");
    Log("BannerAd Clicked");
    Kavaro& k = Sdk();
    k.pauseOpenAdsTemporarily();
    k.isBannerClicked = true;
    report(AdStatus::AdClick, std::nullopt);
  });
  view->OnAdFullScreenContentClosed = on([] { Log("BannerHandleAdClosed event received"); });
  view->OnAdPaid = platform::Callback<admob::AdValue>(*this, [this, current, big,
                                                              format](admob::AdValue v) {
    inbox_.Run([current, big, format, v] {
      if (!current()) return;
      // Rejected before anything is reported, so an impossible sum reaches neither attribution nor
      // the ledger.
      if (!SanePaidValue(DollarsFromMicros(v.Value))) {
        Log(std::string(big ? "Admob MRec" : "Admob Banner") +
            " paid event with an impossible value " + std::to_string(v.Value) + " micros ignored.");
        return;
      }
      // This text is for the logs only. The impression is built from v itself: 2500 micros become
      // 0.0025 dollars.
      const std::string amount = std::to_string(static_cast<int32_t>(v.Value));
      if (!big) Log("onBannerAdPaid " + amount + " " + v.CurrencyCode);
      Kavaro& k = Sdk();
      const PaidImpression paid =
          PaidImpression::FromAdmob(format, big ? k.Placeholder_BigBanner : k.Placeholder_Banner,
                                    big ? k.Bigbanner_subPlaceholder : k.banner_subPlaceholder, v);
      if (auto* af = Kavaro_AppsFlyer::Instance().Get()) af->trackRevenue(paid, format);
      if (big) Log("onBigBannerAdPaid " + amount + " " + v.CurrencyCode);
      RevenueLedger::Current().Paid(paid);
      if (!big) Log("BannerHandleAdLoaded event received Network: AB");
    });
  });
}

}  // namespace sdk
