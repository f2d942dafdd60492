/*
 * Starts AppsFlyer and then forwards ad revenue and completed levels to it. InitAppsFlyer must run
 * first: it sets initSent, which Ready() requires before trackRevenue or logAppsFlyerLevelAchieved
 * sends anything. The conversion data arrives later through a callback and sets initialised, which
 * the sending methods here do not wait for. The settings that decide what is sent are read from
 * the Kavaro instance at each call.
 */
#include "sdk/attribution/kavaro_appsflyer.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/launch_instance.h"
#include "platform/appsflyer/appsflyer.h"
#include "platform/firebase/firebase.h"
#include "sdk/core/paid_impression.h"
#include "sdk/kavaro/kavaro.h"

namespace sdk {

namespace {

constexpr const char* kAppVersion = "1.0.7";

}  // namespace

engine::Handle<Kavaro_AppsFlyer>& Kavaro_AppsFlyer::Instance() {
  return engine::LaunchInstance<Kavaro_AppsFlyer>();
}

// The first component to wake holds the instance; a later one does not replace it while that
// handle is valid.
void Kavaro_AppsFlyer::Awake() {
  if (!Instance()) Instance() = this;
}

// Without a Kavaro instance, or with EnableAppsflyer off, it returns with initSent still false, so
// every later send is refused by Ready().
void Kavaro_AppsFlyer::InitAppsFlyer(bool analyticsReady) {
  Kavaro* k = Kavaro::Instance().Get();
  if (k == nullptr || !k->EnableAppsflyer) {
    Kavaro::log("AppsFlyer Obj is Not Added to Scene.");
    return;
  }
  platform::AppsFlyer::setIsDebug(k->isTestModeEnabled);
  // The data-collection and consent choices are made before initSDK and startSDK, so they are in
  // place when the SDK starts.
  if (k->isChildDirected) {
    platform::AppsFlyer::enableTCFDataCollection(false);
    platform::AppsFlyer::setConsentData(platform::AppsFlyerConsent{true, false, false});
  }
  platform::ConversionDataListener listener;
  listener.onConversionDataSuccess = platform::Callback<std::map<std::string, std::string>>(
      *this, [this](const std::map<std::string, std::string>& data) { OnConversionData(data); });
  listener.onConversionDataFail =
      platform::Callback<std::string>(*this, [](const std::string& error) {
        Kavaro::log("AF Conversion Data Failed with Eroor " + error);
      });
  platform::AppsFlyer::initSDK(k->AppsFlyerID, k->ItunesID, std::move(listener));
  platform::AppsFlyer::startSDK();
  if (analyticsReady) {
    platform::firebase::FirebaseMessaging::TokenReceived(platform::Callback<std::string>(
        *this,
        [](const std::string& token) { platform::AppsFlyer::updateServerUninstallToken(token); }));
  }
  // Records that the start was requested, not that AppsFlyer answered.
  initSent = true;
}

// Any delivery sets initialised, organic installs included. A missing key reads as "Unknown", so a
// non-organic install without a campaign entry is logged with campaign "Unknown".
void Kavaro_AppsFlyer::OnConversionData(const std::map<std::string, std::string>& data) {
  initialised = true;
  auto member = [&](const char* key) {
    auto it = data.find(key);
    return it == data.end() ? std::string("Unknown") : it->second;
  };
  if (member("af_status") == "Non-organic") {
    Kavaro::log("onConversionDataSuccess - Non-organic Install from " + member("media_source") +
                ", campaign: " + member("campaign"));
  } else {
    Kavaro::log("onConversionDataSuccess - Organic Install");
  }
}

// Needs both the start request and an active game object, so deactivating the object or one of its
// parents stops sending without undoing the start.
bool Kavaro_AppsFlyer::Ready() {
  if (initSent && gameObject().activeInHierarchy()) return true;
  Kavaro::log("Either AppsFlyer SDK is not Inited or AppsFlyer Kavaro Obj is Not Placed in Scene");
  return false;
}

void Kavaro_AppsFlyer::ExtraAdView(AdFormats format) {
  const Kavaro* k = Kavaro::Instance().Get();
  // The comparison uses the enum's numeric order: OpenAd and every format declared after it
  // qualify. Reordering AdFormats or inserting a value changes which formats send this extra
  // event.
  if (static_cast<int>(format) >= static_cast<int>(AdFormats::OpenAd) && k != nullptr &&
      k->LogAFExtraEvents) {
    platform::AppsFlyer::sendEvent("af_ad_view", {{"ad_type", ToString(format)}});
    ++eventsSent;
  }
}

// Each impression takes exactly one branch: the MAX branch returns before the AdMob code, so
// revenue is not forwarded twice.
void Kavaro_AppsFlyer::trackRevenue(const PaidImpression& paid, AdFormats format) {
  if (!Ready()) return;
  if (paid.max) {
    const platform::max::AdInfo& info = *paid.max;
    Kavaro* k = Kavaro::Instance().Get();
    // A sampled-out impression leaves before the revenue call, so neither revenueForwards nor the
    // extra ad-view event counts it.
    if (k != nullptr && k->SamplingEnabled && !k->ShouldSendToDefault(info.AdFormat)) return;
    platform::AFAdRevenueData data{info.NetworkName, platform::MediationNetwork::ApplovinMax, "USD",
                                   paid.usd};
    platform::AppsFlyer::logAdRevenue(data, {{"ad_unit", info.AdUnitIdentifier},
                                             {"ad_type", info.AdFormat},
                                             {"AppVersion", kAppVersion}});
    ++revenueForwards;
    ExtraAdView(format);
    Kavaro::log("MMP Revenue Log Successful for Max Impression Data");
    return;
  }
  platform::AFAdRevenueData data{"NoNetworkDefined", platform::MediationNetwork::GoogleAdMob,
                                 paid.admob ? paid.admob->CurrencyCode : "", paid.usd};
  // Here ad_type is the text of `format`, the format the caller chose to report, while the MAX
  // branch sends the AdInfo's own format string.
  platform::AppsFlyer::logAdRevenue(data, {{"ad_type", ToString(format)}});
  ++revenueForwards;
  ExtraAdView(format);
  Kavaro::log("MMP Revenue Log Successful for Admob Impression Data");
}

void Kavaro_AppsFlyer::logAppsFlyerLevelAchieved(LevelType type, int level, LevelStatus status) {
  if (!Ready()) return;
  const Kavaro* k = Kavaro::Instance().Get();
  // Only completed levels are sent, and only with LogAFExtraEvents on; other statuses end here
  // without a log line.
  if (status != LevelStatus::LevelComplete || k == nullptr || !k->LogAFExtraEvents) return;
  // The level goes into the event name, so level 12 gives a name ending in "_12" and every type
  // and level pair has its own event.
  const std::string value = ToString(type) + "_" + std::to_string(level);
  platform::AppsFlyer::sendEvent("af_level_achieved_" + value, {{"Mode", ToString(type)}});
  ++eventsSent;
  Kavaro::log("AF Level Achieve Event Sent with Value " + value);
}

}  // namespace sdk
