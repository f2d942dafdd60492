/*
 * Simulates the AppsFlyer client without sending anything itself. The static calls forward to the
 * AppsFlyerStandIn of the current Services, which traces settings, keeps revenues and events in
 * lists, and plays back the conversion result described by the world. The answer needs initSDK
 * first, to supply the listener, and then startSDK, which queues a single delayed callback.
 * Revenue and event logging do not depend on either call.
 */
#include "platform/appsflyer/appsflyer_stand_in.h"

#include "platform/core/mask.h"
#include "platform/core/services.h"
#include "platform/core/stand_in_record.h"
#include "platform/world/world.h"

namespace platform {

namespace {

AppsFlyerStandIn& Launch() {
  return Services::Current().Get<AppsFlyerStandIn>();
}

const char* MediationName(MediationNetwork n) {
  // Whatever is not GoogleAdMob is labelled ApplovinMax, so a new enumerator needs its own branch
  // here.
  return n == MediationNetwork::GoogleAdMob ? "GoogleAdMob" : "ApplovinMax";
}

}  // namespace

void AppsFlyer::setIsDebug(bool debug) {
  Launch().SetDebug(debug);
}
void AppsFlyer::enableTCFDataCollection(bool enable) {
  Launch().EnableTcf(enable);
}
void AppsFlyer::setConsentData(const AppsFlyerConsent& consent) {
  Launch().SetConsent(consent);
}
void AppsFlyer::initSDK(const std::string& devKey, const std::string& appId,
                        ConversionDataListener listener) {
  Launch().Init(devKey, appId, std::move(listener));
}
void AppsFlyer::startSDK() {
  Launch().Start();
}
std::string AppsFlyer::getAppsFlyerId() {
  return Launch().appsFlyerId();
}
void AppsFlyer::updateServerUninstallToken(const std::string& token) {
  Launch().UninstallToken(token);
}
void AppsFlyer::logAdRevenue(const AFAdRevenueData& data, const Parameters& additionalParameters) {
  Launch().LogAdRevenue(data, additionalParameters);
}
void AppsFlyer::sendEvent(const std::string& eventName, const Parameters& eventValues) {
  Launch().SendEvent(eventName, eventValues);
}

AppsFlyerStandIn::AppsFlyerStandIn(const World& world) : world_(world.Section<AppsFlyerWorld>()) {}

void AppsFlyerStandIn::SetDebug(bool debug) {
  StandInRecord("attribution").Add("call", "setIsDebug").Add("value", debug);
}

void AppsFlyerStandIn::EnableTcf(bool enable) {
  StandInRecord("attribution").Add("call", "enableTCFDataCollection").Add("value", enable);
}

void AppsFlyerStandIn::SetConsent(const AppsFlyerConsent& consent) {
  StandInRecord("attribution")
      .Add("call", "setConsentData")
      .Add("subjectToGDPR", consent.isUserSubjectToGDPR)
      .Add("dataUsage", consent.hasConsentForDataUsage)
      .Add("adsPersonalization", consent.hasConsentForAdsPersonalization);
}

void AppsFlyerStandIn::Init(const std::string& devKey, const std::string& appId,
                            ConversionDataListener listener) {
  // A second initSDK replaces the listener, but an answer already queued by Start still goes to
  // the earlier one.
  listener_ = std::move(listener);
  initialised_ = true;
  StandInRecord("attribution")
      .Add("call", "initSDK")
      .Add("devKey", Masked(devKey))
      .Add("appId", appId);
}

void AppsFlyerStandIn::Start() {
  // Recorded ahead of the guard, so starts that are too early or repeated show up in the trace
  // too, with the initialised flag as it was.
  StandInRecord("attribution").Add("call", "startSDK").Add("initialised", initialised_);
  // A start before initSDK has no lasting effect: started_ stays false, and startSDK has to be
  // called again after initialisation. Once started, further calls do nothing more, which limits
  // the conversion answer to one.
  if (!initialised_ || started_) return;
  started_ = true;
  // The client counts as started even when the world says no answer will come.
  if (world_.conversion == AppsFlyerWorld::Conversion::Never) return;
  // The callback gets its own copy of the listener, which keeps it independent of listener_ being
  // replaced during the delay.
  ConversionDataListener l = listener_;
  Services::Current().Post(world_.conversionDelay, {}, [this, l] {
    if (world_.conversion == AppsFlyerWorld::Conversion::Failure) {
      // The trace entry comes before the listener is called, so it precedes whatever the listener
      // records.
      StandInRecord("attribution").Add("answer", "onConversionDataFail").Add("error", world_.error);
      l.onConversionDataFail(world_.error);
      return;
    }
    std::map<std::string, std::string> data;
    if (world_.conversion == AppsFlyerWorld::Conversion::NonOrganic) {
      data["af_status"] = "Non-organic";
      // An empty source or campaign is left out of the map entirely, so listeners must cope with
      // the key being absent instead of finding an empty value.
      if (!world_.mediaSource.empty()) data["media_source"] = world_.mediaSource;
      if (!world_.campaign.empty()) data["campaign"] = world_.campaign;
    } else {
      data["af_status"] = "Organic";
    }
    StandInRecord("attribution")
        .Add("answer", "onConversionDataSuccess")
        .Add("af_status", data["af_status"]);
    l.onConversionDataSuccess(data);
  });
}

void AppsFlyerStandIn::UninstallToken(const std::string& token) {
  StandInRecord("attribution")
      .Add("call", "updateServerUninstallToken")
      .Add("token", Masked(token));
}

void AppsFlyerStandIn::LogAdRevenue(const AFAdRevenueData& data,
                                    const AppsFlyer::Parameters& parameters) {
  // The full data is kept for revenues(), with the network as an enumerator; the trace below
  // carries its name as text.
  revenues_.push_back({data, parameters});
  StandInRecord("attribution")
      .Add("call", "logAdRevenue")
      .Add("monetizationNetwork", data.monetizationNetwork)
      .Add("mediationNetwork", MediationName(data.mediationNetwork))
      .Add("currency", data.currencyIso4217Code)
      .Add("revenue", data.eventRevenue)
      .Add("params", parameters);
}

void AppsFlyerStandIn::SendEvent(const std::string& name, const AppsFlyer::Parameters& values) {
  events_.push_back({name, values});
  // Events are traced as "analytics" records with a service name, unlike the "attribution" records
  // above, and their values are converted to string Params in the same order.
  std::vector<Param> params;
  for (const auto& [k, v] : values) params.push_back(Param::String(k, v));
  StandInRecord("analytics").Add("service", "AppsFlyer").Add("name", name).Add("params", params);
}

}  // namespace platform
