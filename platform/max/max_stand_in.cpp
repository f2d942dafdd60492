#include "platform/max/max_stand_in.h"

#include "engine/core/engine.h"
#include "platform/core/services.h"
#include "platform/core/stand_in_record.h"

namespace platform {

namespace {

constexpr const char* kNetwork = "AppLovinMAX";

MaxStandIn& Launch() {
  return Services::Current().Get<MaxStandIn>();
}

template <class... A, class... V>
void Tell(const std::vector<Callback<A...>>& listeners, const V&... values) {
  for (const auto& l : listeners) l(values...);
}

const char* MaxFormatText(AdFormatKind k) {
  switch (k) {
    case AdFormatKind::AppOpen:
      return "APPOPEN";
    case AdFormatKind::Interstitial:
      return "INTER";
    case AdFormatKind::Rewarded:
    case AdFormatKind::RewardedInterstitial:
      return "REWARDED";
    case AdFormatKind::Banner:
      return "BANNER";
    case AdFormatKind::MRec:
      return "MREC";
  }
  return "UNKNOWN";
}

}  // namespace

// --- the client calls

void max::MaxSdk::SetHasUserConsent(bool consent) {
  Launch().Trace("SetHasUserConsent", consent);
}
void max::MaxSdk::SetUserId(const std::string& userId) {
  Launch().Trace("SetUserId", userId);
}
void max::MaxSdk::InitializeSdk() {
  Launch().Initialize();
}
void max::MaxSdk::ShowMediationDebugger() {
  Launch().Trace("ShowMediationDebugger");
}
void max::MaxSdk::SetCreativeDebuggerEnabled(bool enabled) {
  Launch().Trace("SetCreativeDebuggerEnabled", enabled);
}

void max::MaxSdk::LoadAppOpenAd(const std::string& adUnitId) {
  MaxStandIn& m = Launch();
  m.inventory().Load(
      AdFormatKind::AppOpen, adUnitId, {}, [&m, adUnitId](const std::optional<std::string>& error) {
        if (error) {
          Tell(m.appOpen().loadFailed, adUnitId, ErrorInfo{204, *error});
        } else {
          Tell(m.appOpen().loaded, adUnitId, m.Info(AdFormatKind::AppOpen, adUnitId));
        }
      });
}

bool max::MaxSdk::IsAppOpenAdReady(const std::string& adUnitId) {
  return Launch().inventory().Ready(AdFormatKind::AppOpen, adUnitId);
}

void max::MaxSdk::ShowAppOpenAd(const std::string& adUnitId) {
  MaxStandIn& m = Launch();
  const AdInfo info = m.Info(AdFormatKind::AppOpen, adUnitId);
  AdInventory::ShowListener l;
  l.displayed = [&m, adUnitId, info] { Tell(m.appOpen().displayed, adUnitId, info); };
  l.paid = [&m, adUnitId, info](double revenue) {
    AdInfo paid = info;
    paid.Revenue = revenue;
    Tell(m.appOpen().revenuePaid, adUnitId, paid);
  };
  l.clicked = [&m, adUnitId, info] { Tell(m.appOpen().clicked, adUnitId, info); };
  l.closed = [&m, adUnitId, info] { Tell(m.appOpen().hidden, adUnitId, info); };
  l.failed = [&m, adUnitId, info](const std::string& e) {
    Tell(m.appOpen().displayFailed, adUnitId, ErrorInfo{-1, e}, info);
  };
  if (!m.inventory().Show(AdFormatKind::AppOpen, adUnitId, {}, std::move(l))) {
    // The library reports a show without a loaded ad as a display failure.
    Services::Current().Post(0.0, {}, [&m, adUnitId, info] {
      Tell(m.appOpen().displayFailed, adUnitId, ErrorInfo{-24, "Ad not ready"}, info);
    });
  }
}

void max::MaxSdkCallbacks::OnSdkInitializedEvent(Callback<SdkConfiguration> listener) {
  Launch().initializedListeners().push_back(std::move(listener));
}
void max::MaxSdkCallbacks::AppOpen::OnAdLoadedEvent(Callback<std::string, AdInfo> listener) {
  Launch().appOpen().loaded.push_back(std::move(listener));
}
void max::MaxSdkCallbacks::AppOpen::OnAdLoadFailedEvent(Callback<std::string, ErrorInfo> listener) {
  Launch().appOpen().loadFailed.push_back(std::move(listener));
}
void max::MaxSdkCallbacks::AppOpen::OnAdDisplayedEvent(Callback<std::string, AdInfo> listener) {
  Launch().appOpen().displayed.push_back(std::move(listener));
}
void max::MaxSdkCallbacks::AppOpen::OnAdDisplayFailedEvent(
    Callback<std::string, ErrorInfo, AdInfo> listener) {
  Launch().appOpen().displayFailed.push_back(std::move(listener));
}
void max::MaxSdkCallbacks::AppOpen::OnAdHiddenEvent(Callback<std::string, AdInfo> listener) {
  Launch().appOpen().hidden.push_back(std::move(listener));
}
void max::MaxSdkCallbacks::AppOpen::OnAdClickedEvent(Callback<std::string, AdInfo> listener) {
  Launch().appOpen().clicked.push_back(std::move(listener));
}
void max::MaxSdkCallbacks::AppOpen::OnAdRevenuePaidEvent(Callback<std::string, AdInfo> listener) {
  Launch().appOpen().revenuePaid.push_back(std::move(listener));
}

// --- the stand-in

MaxStandIn::MaxStandIn(const World& world)
    : world_(world.max),
      inventory_(kNetwork, world.max, engine::Engine::Current().seed() * 1000003u + 1) {}

void MaxStandIn::Trace(const char* call) {
  StandInRecord("ad").Add("network", kNetwork).Add("call", call);
}
void MaxStandIn::Trace(const char* call, bool value) {
  StandInRecord("ad").Add("network", kNetwork).Add("call", call).Add("value", value);
}
void MaxStandIn::Trace(const char* call, const std::string& value) {
  StandInRecord("ad").Add("network", kNetwork).Add("call", call).Add("value", value);
}

max::AdInfo MaxStandIn::Info(AdFormatKind format, const std::string& unit) const {
  const AdFormatWorld& f = world_.Format(format);
  max::AdInfo info;
  info.AdUnitIdentifier = unit;
  info.AdFormat = MaxFormatText(format);
  info.NetworkName = f.adSource.empty() ? "AppLovin" : f.adSource;
  info.NetworkPlacement = unit;
  info.Revenue = f.revenue;
  return info;
}

void MaxStandIn::Initialize() {
  Trace("InitializeSdk");
  if (initialized_ || initializing_ || !world_.initialises) return;
  initializing_ = true;
  Services::Current().Post(
      world_.initDelay, {},
      [this] {
        initializing_ = false;
        initialized_ = true;
        StandInRecord("ad").Add("network", kNetwork).Add("answer", "initialized");
        Tell(initializedListeners_, max::SdkConfiguration{true});
      },
      inventory_.slot());
}

}  // namespace platform
