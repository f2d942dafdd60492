/*
 * Decides whether the scene's native ad view may be active, and passes its paid events to
 * attribution and the revenue ledger. Awake switches the holder off early when consent is already
 * refused; Start then checks quality, consent and the remote switch before it activates the holder
 * and attaches the handlers.
 */
#include "sdk/formats/native_ads_handler.h"

#include "engine/core/game_object.h"
#include "platform/native/native.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/attribution/kavaro_appsflyer.h"
#include "sdk/formats/format_support.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/revenue/revenue_ledger.h"

namespace sdk {

void Kavaro_NativeAdsHandler::Awake() {
  // The view loads by itself as soon as it is enabled, which comes after this step: when the
  // consent answer forbids ad requests it is switched off before it can.
  const Kavaro* k = Kavaro::Instance().Get();
  engine::GameObject* holder = nativeAdHolder.Get();
  if (k != nullptr && k->consentRefusesAds && holder != nullptr) holder->SetActive(false);
}

void Kavaro_NativeAdsHandler::Start() {
  FirebaseManager& fm = FirebaseManager::Instance();
  if (fm.isQualityPoor()) return;
  engine::GameObject* holder = nativeAdHolder.Get();
  if (Kavaro* k = Kavaro::Instance().Get(); k != nullptr && k->RefusedByConsent("native ad")) {
    if (holder != nullptr) holder->SetActive(false);
    return;
  }
  if (!fm.EnableNativeAds) {
    if (holder != nullptr) holder->SetActive(false);
    Kavaro::log("NativeAds are Disabled.");
    return;
  }
  if (holder != nullptr) {
    holder->SetActive(true);
    // A holder without a view component stays active but gets no handlers.
    if (auto* view = holder->GetComponent<platform::NativeAdView>()) {
      // With the postback off, onAdPaid is not attached, so native impressions reach neither the
      // ledger nor attribution through this class.
      if (fm.EnableNativeAdsRevenuePostBack) {
        view->onAdPaid = {*this, [this](platform::admob::AdValue v) { OnAdPaid(v); }};
      } else {
        Kavaro::log("*** NativeAds Revenue Postback is Disabled are you sure of this??");
      }
      view->onAdFailedToLoad = {*this, [this] { AdFailed(); }};
      view->onAdLoaded = {*this, [this] { AdLoaded(); }};
      view->onAdClicked = {*this, [this] { AdClicked(); }};
    }
  }
  Kavaro::log("NativeAds are Enabled.");
}

// None of the handlers attached here hears of the player's return, so the pause is both begun and
// ended in this one.
void Kavaro_NativeAdsHandler::AdClicked() {
  Kavaro::log("Native Ad Clicked.");
  if (Kavaro* k = Kavaro::Instance().Get()) {
    // No app-open ad for the pause window after the player comes back from the advertiser.
    k->pauseOpenAdsTemporarily();
    k->enableOpenAdsWhichWereTemporarilyPaused();
  }
}

void Kavaro_NativeAdsHandler::AdLoaded() {
  Kavaro::log("Native Ad Loaded.");
}

void Kavaro_NativeAdsHandler::AdFailed() {
  Kavaro::log("Native Ad Failed to Load.");
}

// 2500000 micros are 2.5 dollars and pass; 1500000000 are 1500 dollars, above the limit, and are
// dropped. The placeholder is fixed to Menu and "UI", because this component holds none of its
// own.
void Kavaro_NativeAdsHandler::OnAdPaid(const platform::admob::AdValue& value) {
  if (!SanePaidValue(DollarsFromMicros(value.Value))) {
    Kavaro::log("Native Ad paid event with an impossible value " + std::to_string(value.Value) +
                " micros ignored.");
    return;
  }
  const PaidImpression paid =
      PaidImpression::FromAdmob(AdFormats::NativeAds, Placeholders::Menu, "UI", value);
  // Attribution is skipped when its component is absent; the ledger entry does not depend on it.
  if (auto* af = Kavaro_AppsFlyer::Instance().Get()) af->trackRevenue(paid, AdFormats::NativeAds);
  RevenueLedger::Current().Paid(paid);
}

}  // namespace sdk
