/*
 * Answers the AdMob calls in-process: loads, shows and their events go through the one AdInventory
 * held by the launch's AdMobStandIn. A successful load creates the ad object; a show hands the
 * inventory a listener that translates its answers into the object's own callbacks. A banner has
 * no separate show step and goes on display from its load answer. The callbacks hold their ad or
 * view weakly, so releasing or destroying it silences whatever is still pending.
 */
#include "platform/admob/admob_stand_in.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/settings/screen.h"
#include "platform/admob/admob_world.h"
#include "platform/ads/ad_views.h"
#include "platform/core/services.h"
#include "platform/core/stand_in_record.h"
#include "platform/world/world.h"

namespace platform {

namespace {

constexpr const char* kNetwork = "AdMob";

// Looked up on every call rather than kept, so it follows whichever Services is current.
AdMobStandIn& Launch() {
  return Services::Current().Get<AdMobStandIn>();
}

// Gives each salt its own seed from one launch seed: launch seed 7 with salt 2 gives 7000023. The
// arithmetic is unsigned, so a large seed wraps around.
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

namespace {

AdFormatKind KindOf(admob::FullScreenKind kind) {
  switch (kind) {
    case admob::FullScreenKind::AppOpen:
      return AdFormatKind::AppOpen;
    case admob::FullScreenKind::Interstitial:
      return AdFormatKind::Interstitial;
    case admob::FullScreenKind::Rewarded:
      return AdFormatKind::Rewarded;
    case admob::FullScreenKind::RewardedInterstitial:
      return AdFormatKind::RewardedInterstitial;
  }
  // Reached only by a value outside the enumerators, since the switch covers all four.
  return AdFormatKind::Interstitial;
}

// Rounds to the nearest micro instead of truncating: a revenue of 0.0125 becomes 12500.
admob::AdValue Micros(double revenue, const std::string& currency) {
  return admob::AdValue{static_cast<int64_t>(std::llround(revenue * 1e6)), currency};
}

template <class Ad>
void LoadAd(AdFormatKind kind, const std::string& adUnitId, admob::LoadCallbackOf<Ad> callback) {
  // The callback gets either an ad and no error or no ad and an error. The new ad is owned only by
  // what the callback receives, so a caller that does not keep the pointer loses the ad and its
  // events.
  Launch().inventory().Load(kind, adUnitId, callback.target(),
                            [callback, adUnitId](const std::optional<std::string>& error) {
                              if (error) {
                                callback(nullptr, admob::LoadAdError{*error});
                              } else {
                                callback(std::make_shared<Ad>(adUnitId), std::nullopt);
                              }
                            });
}

// Runs `call` only while the ad or view it belongs to is alive and not destroyed.
template <class Owner, class F>
auto WhileAlive(const std::shared_ptr<Owner>& owner, F call) {
  // A strong pointer here would let a pending callback keep its own ad alive. The locked pointer
  // `o` holds the owner for the length of the call, so a handler may drop the last outside
  // reference.
  return [weak = std::weak_ptr<Owner>(owner), call](auto&&... args) {
    auto o = weak.lock();
    if (o && !o->destroyed()) call(std::forward<decltype(args)>(args)...);
  };
}

// Whether the ad or view is alive and not destroyed, for the inventory's answers.
template <class Owner>
AdInventory::Alive AliveTest(const std::shared_ptr<Owner>& owner) {
  // The same test as in WhileAlive, as a question the inventory can ask for itself during a load
  // or a show.
  return [weak = std::weak_ptr<Owner>(owner)] {
    auto o = weak.lock();
    return o && !o->destroyed();
  };
}

}  // namespace

// The request is left unnamed in all four full-screen loads: its extras have no effect there,
// while a banner's are recorded.
void admob::AppOpenAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
  LoadAd<AppOpenAd>(AdFormatKind::AppOpen, adUnitId, std::move(callback));
}
void admob::InterstitialAd::Load(const std::string& adUnitId, const AdRequest&,
                                 LoadCallback callback) {
  LoadAd<InterstitialAd>(AdFormatKind::Interstitial, adUnitId, std::move(callback));
}
void admob::RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
  LoadAd<RewardedAd>(AdFormatKind::Rewarded, adUnitId, std::move(callback));
}
void admob::RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest&,
                                         LoadCallback callback) {
  LoadAd<RewardedInterstitialAd>(AdFormatKind::RewardedInterstitial, adUnitId, std::move(callback));
}

bool admob::FullScreenAd::CanShowAd() const {
  // Readiness is asked by format and unit, not by object, so two unused ads of one unit get the
  // same answer.
  return !shown_ && !destroyed_ && Launch().inventory().Ready(KindOf(kind_), unit_);
}

void admob::FullScreenAd::Destroy() {
  // Keeps a repeated Destroy from discarding a second ad of the same unit from the inventory.
  if (destroyed_) return;
  destroyed_ = true;
  // A loaded ad that is never shown goes back with its object.
  if (!shown_) Launch().inventory().Discard(KindOf(kind_), unit_);
}

std::string admob::FullScreenAd::GetResponseInfo() const {
  return "{ unit: " + unit_ + ", adapter: com.google.android.gms.ads }";
}

void admob::FullScreenAd::ShowWithReward(Callback<Reward> onReward) {
  AdInventory& inv = Launch().inventory();
  const AdFormatKind kind = KindOf(kind_);
  // Needs an ad owned by a shared_ptr, as LoadAd makes it; for any other object shared_from_this
  // throws.
  auto self = shared_from_this();
  if (destroyed_ || shown_) {
    // The service answers a show of a used or destroyed ad with a full-screen failure.
    StandInRecord("ad")
        .Add("network", kNetwork)
        .Add("format", FormatName(kind))
        .Add("call", "show")
        .Add("unit", unit_)
        .Add("ready", false);
    // The guard applies here too: an ad shown twice hears the failure, while a destroyed one
    // leaves only the record.
    Services::Current().Post(0.0, {},
                             WhileAlive(self,
                                        [cb = OnAdFullScreenContentFailed] {
                                          cb(AdError{"The ad has already been used."});
                                        }),
                             inv.slot());
    return;
  }
  // Set before the inventory is called, so a second show from inside a handler is refused. A show
  // that fails uses the ad up as well.
  shown_ = true;
  const std::string currency = inv.format(kind).currency;
  AdInventory::ShowListener l;
  l.displayed = WhileAlive(self, [cb = OnAdFullScreenContentOpened] { cb(); });
  l.impression = WhileAlive(self, [cb = OnAdImpressionRecorded] { cb(); });
  l.paid = WhileAlive(self, [cb = OnAdPaid, currency](double r) { cb(Micros(r, currency)); });
  l.clicked = WhileAlive(self, [cb = OnAdClicked] { cb(); });
  // The reward is the default one, 1 of "coins", whatever the unit.
  l.rewarded = WhileAlive(self, [onReward] { onReward(Reward{}); });
  l.closed = WhileAlive(self, [cb = OnAdFullScreenContentClosed] { cb(); });
  l.failed = WhileAlive(
      self, [cb = OnAdFullScreenContentFailed](const std::string& e) { cb(AdError{e}); });
  inv.Show(kind, unit_, {}, std::move(l), {}, AliveTest(self));
}

// Works in dp. A 1080 x 1800 screen at 480 dpi has density 3, so it measures 360 x 600 dp and,
// with FullWidth, gives a banner of 360 x 85. At 2400 pixels high, 800 / 7 = 114 is cut to 90. A
// width other than FullWidth is taken as dp already.
admob::AdSize admob::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
  const auto& screen = engine::Engine::Current().State<engine::Screen>();
  // The floor of 1 also covers a dpi of 0, which would otherwise be divided by below.
  const double density = std::max(1.0, static_cast<double>(screen.dpi) / 160.0);
  const int widthDp =
      width == FullWidth ? static_cast<int>(std::lround(screen.width / density)) : width;
  const int heightDp = static_cast<int>(std::lround(screen.height / density));
  // The service's anchored adaptive height: a seventh of the screen, 50 to 90 dp.
  const int height = std::clamp(heightDp / 7, 50, 90);
  return {widthDp, height, true};
}

admob::BannerView::BannerView(std::string unit, AdSize size, AdPosition position)
    : unit_(std::move(unit)), size_(size), position_(position) {}

void admob::BannerView::Destroy() {
  destroyed_ = true;
  // A view can outlive the engine; then there is no drawn view to remove and only the flag is set.
  // The removal uses the same network and unit that the load answer stored.
  if (engine::Engine* e = engine::Engine::CurrentOrNull())
    e->State<AdViews>().Remove(kNetwork, unit_);
}

void admob::BannerView::LoadAd(const AdRequest& request) {
  request_ = request;
  AdInventory& inv = Launch().inventory();
  // The size alone decides the format. Equality includes the adaptive flag, so an adaptive 300 x
  // 250 still counts as a banner.
  const AdFormatKind kind =
      size_ == AdSize::MediumRectangle() ? AdFormatKind::MRec : AdFormatKind::Banner;
  StandInRecord record("ad");
  record.Add("network", kNetwork).Add("format", FormatName(kind)).Add("call", "bannerView");
  record.Add("unit", unit_).Add("width", size_.Width).Add("height", size_.Height);
  for (const auto& [key, value] : request.Extras) record.Add(key, value);
  record.Write();
  auto self = shared_from_this();
  // The raw `this` in the answer is valid because WhileAlive holds the view locked while the
  // answer runs.
  inv.Load(kind, unit_, {},
           WhileAlive(self,
                      [this, kind](const std::optional<std::string>& error) {
                        if (error) {
                          OnBannerAdLoadFailed(LoadAdError{*error});
                          return;
                        }
                        OnBannerAdLoaded();
                        if (destroyed_) return;  // hidden by its own loaded handler
                        {
                          // The loaded view shows at its place (for a window's drawing).
                          static constexpr int kCells[] = {1, 7, 0, 2, 6, 8, 4};  // by AdPosition
                          AdViews::View v;
                          v.network = kNetwork;
                          v.unit = unit_;
                          v.format = kind;
                          // Cells number a 3 x 3 grid row by row from the top left, so Bottom
                          // gives 7 and Center 4. The table follows the order of AdPosition and
                          // must change along with it.
                          v.cell = kCells[static_cast<int>(position_)];
                          v.width = size_.Width;
                          v.height = size_.Height;
                          v.shown = true;
                          engine::Engine::Current().State<AdViews>().Set(std::move(v));
                        }
                        auto self = shared_from_this();
                        AdInventory& inventory = Launch().inventory();
                        const std::string currency = inventory.format(kind).currency;
                        AdInventory::ShowListener l;
                        l.paid = WhileAlive(
                            self, [cb = OnAdPaid, currency](double r) { cb(Micros(r, currency)); });
                        // A click raises the opened event before the clicked one. Both handlers
                        // are read at the time of the click, unlike the paid and closed handlers,
                        // which are copied here.
                        l.clicked = WhileAlive(self, [this] {
                          OnAdFullScreenContentOpened();
                          OnAdClicked();
                        });
                        l.closed = WhileAlive(self, [cb = OnAdFullScreenContentClosed] { cb(); });
                        // The show follows straight from the load answer, with the alive test
                        // letting the inventory see when the view is destroyed.
                        inventory.Show(kind, unit_, {}, std::move(l), {}, AliveTest(self));
                      }),
           AliveTest(self));
}

// Needs a current engine, because the inventory's seed derives from the launch seed; the same
// launch seed gives the same inventory seed.
AdMobStandIn::AdMobStandIn(const World& world)
    : world_(world.Section<AdMobWorld>()),
      inventory_(kNetwork, world.Section<AdMobWorld>(),
                 SeedFor(engine::Engine::Current().seed(), 2)) {}

void AdMobStandIn::Initialize(Callback<admob::InitializationStatus> onInitialized) {
  StandInRecord("ad").Add("network", kNetwork).Add("call", "Initialize");
  // A world that does not initialise leaves the call on record, but the callback never comes.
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
