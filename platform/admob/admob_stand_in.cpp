#include "platform/admob/admob_stand_in.h"

#include <cmath>

#include "engine/core/engine.h"
#include "platform/core/services.h"
#include "platform/core/stand_in_record.h"

namespace platform {

namespace {

constexpr const char* kNetwork = "AdMob";

AdMobStandIn& Launch() {
  return Services::Current().Get<AdMobStandIn>();
}

uint64_t SeedFor(uint64_t launchSeed, uint64_t salt) {
  return launchSeed * 1000003u + salt;
}

}  // namespace

void admob::MobileAds::RaiseAdEventsOnUnityMainThread(bool on) {
  Launch().inventory().SetMainThreadEvents(on);
  StandInRecord("ad")
      .Add("network", kNetwork)
      .Add("call", "RaiseAdEventsOnMainThread")
      .Add("value", on);
}

void admob::MobileAds::Initialize(Callback<InitializationStatus> onInitialized) {
  Launch().Initialize(std::move(onInitialized));
}

void admob::AppOpenAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
  Launch().inventory().Load(AdFormatKind::AppOpen, adUnitId, callback.target(),
                            [callback, adUnitId](const std::optional<std::string>& error) {
                              if (error) {
                                callback(nullptr, LoadAdError{*error});
                              } else {
                                callback(std::make_shared<AppOpenAd>(adUnitId), std::nullopt);
                              }
                            });
}

bool admob::AppOpenAd::CanShowAd() const {
  return !shown_ && !destroyed_ && Launch().inventory().Ready(AdFormatKind::AppOpen, unit_);
}

std::string admob::AppOpenAd::GetResponseInfo() const {
  return "{ unit: " + unit_ + ", adapter: com.google.android.gms.ads }";
}

void admob::AppOpenAd::Show() {
  if (shown_ || destroyed_) return;
  shown_ = true;
  AdInventory& inv = Launch().inventory();
  const AdFormatWorld& f = inv.format(AdFormatKind::AppOpen);
  const std::string currency = f.currency;
  AdInventory::ShowListener l;
  l.displayed = [cb = OnAdFullScreenContentOpened] { cb(); };
  l.impression = [cb = OnAdImpressionRecorded] { cb(); };
  l.paid = [cb = OnAdPaid, currency](double revenue) {
    cb(AdValue{static_cast<int64_t>(std::llround(revenue * 1e6)), currency});
  };
  l.clicked = [cb = OnAdClicked] { cb(); };
  l.closed = [cb = OnAdFullScreenContentClosed] { cb(); };
  l.failed = [cb = OnAdFullScreenContentFailed](const std::string& e) { cb(AdError{e}); };
  inv.Show(AdFormatKind::AppOpen, unit_, {}, std::move(l));
}

AdMobStandIn::AdMobStandIn(const World& world)
    : world_(world.admob),
      inventory_(kNetwork, world.admob, SeedFor(engine::Engine::Current().seed(), 2)) {}

void AdMobStandIn::Initialize(Callback<admob::InitializationStatus> onInitialized) {
  StandInRecord("ad").Add("network", kNetwork).Add("call", "Initialize");
  if (!world_.initialises) return;
  Services::Current().Post(
      world_.initDelay, onInitialized.target(),
      [this, onInitialized] {
        initialized_ = true;
        StandInRecord("ad").Add("network", kNetwork).Add("answer", "initialized");
        onInitialized(admob::InitializationStatus{});
      },
      inventory_.slot());
}

}  // namespace platform
