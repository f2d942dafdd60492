/*
 * Plays the part of the MAX ad library: static calls reach the current MaxStandIn, which turns
 * them into inventory loads and shows and tells the subscribed listeners what came of them.
 * Listeners are held per format in lists that subscriptions append to. Full-screen ads need a Load
 * and then a Show, while a banner or medium rectangle starts both by itself when created. Views
 * carry a generation number, so answers meant for a destroyed or re-created one are cut off.
 */
#include "platform/max/max_stand_in.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "platform/ads/ad_views.h"
#include "platform/core/services.h"
#include "platform/core/stand_in_record.h"
#include "platform/max/max_world.h"
#include "platform/world/world.h"

namespace platform {

namespace {

constexpr const char* kNetwork = "AppLovinMAX";

MaxStandIn& Launch() {
  return Services::Current().Get<MaxStandIn>();
}

// The listeners' argument types and the values are deduced as separate packs, so a value only has
// to convert to what the callback takes. Listeners run in the order they subscribed; an empty list
// does nothing.
template <class... A, class... V>
void Tell(const std::vector<Callback<A...>>& listeners, const V&... values) {
  for (const auto& l : listeners) l(values...);
}

// The last return is reached only by a number outside the cases; a new format without its own case
// would be treated as an interstitial.
AdFormatKind KindOf(max::Format f) {
  switch (f) {
    case max::Format::AppOpen:
      return AdFormatKind::AppOpen;
    case max::Format::Interstitial:
      return AdFormatKind::Interstitial;
    case max::Format::Rewarded:
      return AdFormatKind::Rewarded;
    case max::Format::Banner:
      return AdFormatKind::Banner;
    case max::Format::MRec:
      return AdFormatKind::MRec;
  }
  return AdFormatKind::Interstitial;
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
    case AdFormatKind::Native:
      return "NATIVE";
  }
  return "UNKNOWN";
}

}  // namespace

// --- the client calls

void max::MaxSdk::SetHasUserConsent(bool consent) {
  // Consent, user id and the debugger calls are only recorded; they change nothing in how ads load
  // or show here.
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
  Launch().Load(Format::AppOpen, adUnitId);
}
bool max::MaxSdk::IsAppOpenAdReady(const std::string& adUnitId) {
  return Launch().Ready(Format::AppOpen, adUnitId);
}
void max::MaxSdk::ShowAppOpenAd(const std::string& adUnitId) {
  Launch().Show(Format::AppOpen, adUnitId, {});
}
void max::MaxSdk::LoadInterstitial(const std::string& adUnitId) {
  Launch().Load(Format::Interstitial, adUnitId);
}
bool max::MaxSdk::IsInterstitialReady(const std::string& adUnitId) {
  return Launch().Ready(Format::Interstitial, adUnitId);
}
void max::MaxSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
  Launch().Show(Format::Interstitial, adUnitId, placement);
}
void max::MaxSdk::LoadRewardedAd(const std::string& adUnitId) {
  Launch().Load(Format::Rewarded, adUnitId);
}
bool max::MaxSdk::IsRewardedAdReady(const std::string& adUnitId) {
  return Launch().Ready(Format::Rewarded, adUnitId);
}
void max::MaxSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
  Launch().Show(Format::Rewarded, adUnitId, placement);
}
void max::MaxSdk::CreateBanner(const std::string& adUnitId, AdViewPosition position) {
  Launch().CreateView(Format::Banner, adUnitId, position);
}
void max::MaxSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                          const std::string& value) {
  Launch().TraceView(Format::Banner, adUnitId, "SetBannerExtraParameter", key + "=" + value);
}
void max::MaxSdk::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
  Launch().TraceView(Format::Banner, adUnitId, "SetBannerBackgroundColor",
                     std::to_string(color.r) + "," + std::to_string(color.g) + "," +
                         std::to_string(color.b) + "," + std::to_string(color.a));
}
void max::MaxSdk::ShowBanner(const std::string& adUnitId) {
  Launch().ShowView(Format::Banner, adUnitId);
}
void max::MaxSdk::DestroyBanner(const std::string& adUnitId) {
  Launch().DestroyView(Format::Banner, adUnitId);
}
void max::MaxSdk::CreateMRec(const std::string& adUnitId, AdViewPosition position) {
  Launch().CreateView(Format::MRec, adUnitId, position);
}
void max::MaxSdk::ShowMRec(const std::string& adUnitId) {
  Launch().ShowView(Format::MRec, adUnitId);
}
void max::MaxSdk::DestroyMRec(const std::string& adUnitId) {
  Launch().DestroyView(Format::MRec, adUnitId);
}

// Subscribing only appends and replays nothing, so a listener added after initialization was
// answered hears nothing. Subscribe before calling InitializeSdk.
void max::MaxSdkCallbacks::OnSdkInitializedEvent(Callback<SdkConfiguration> listener) {
  Launch().initializedListeners().push_back(std::move(listener));
}

template <max::Format F>
void max::FormatCallbacks<F>::OnAdLoadedEvent(Callback<std::string, AdInfo> listener) {
  Launch().listeners(F).loaded.push_back(std::move(listener));
}
template <max::Format F>
void max::FormatCallbacks<F>::OnAdLoadFailedEvent(Callback<std::string, ErrorInfo> listener) {
  Launch().listeners(F).loadFailed.push_back(std::move(listener));
}
template <max::Format F>
void max::FormatCallbacks<F>::OnAdDisplayedEvent(Callback<std::string, AdInfo> listener) {
  Launch().listeners(F).displayed.push_back(std::move(listener));
}
template <max::Format F>
void max::FormatCallbacks<F>::OnAdDisplayFailedEvent(
    Callback<std::string, ErrorInfo, AdInfo> listener) {
  Launch().listeners(F).displayFailed.push_back(std::move(listener));
}
template <max::Format F>
void max::FormatCallbacks<F>::OnAdHiddenEvent(Callback<std::string, AdInfo> listener) {
  Launch().listeners(F).hidden.push_back(std::move(listener));
}
template <max::Format F>
void max::FormatCallbacks<F>::OnAdClickedEvent(Callback<std::string, AdInfo> listener) {
  Launch().listeners(F).clicked.push_back(std::move(listener));
}
template <max::Format F>
void max::FormatCallbacks<F>::OnAdRevenuePaidEvent(Callback<std::string, AdInfo> listener) {
  Launch().listeners(F).revenuePaid.push_back(std::move(listener));
}
template <max::Format F>
void max::FormatCallbacks<F>::OnAdReceivedRewardEvent(
    Callback<std::string, Reward, AdInfo> listener) {
  Launch().listeners(F).reward.push_back(std::move(listener));
}

// The member definitions live in this source file, so callers elsewhere link against these
// instantiations; a new format needs a line here too.
template struct max::FormatCallbacks<max::Format::AppOpen>;
template struct max::FormatCallbacks<max::Format::Interstitial>;
template struct max::FormatCallbacks<max::Format::Rewarded>;
template struct max::FormatCallbacks<max::Format::Banner>;
template struct max::FormatCallbacks<max::Format::MRec>;

// --- the stand-in

MaxStandIn::MaxStandIn(const World& world)
    : world_(world.Section<MaxWorld>()),
      inventory_(kNetwork, world.Section<MaxWorld>(),
                 engine::Engine::Current().seed() * 1000003u + 1) {}

void MaxStandIn::Trace(const char* call) {
  StandInRecord("ad").Add("network", kNetwork).Add("call", call);
}
void MaxStandIn::Trace(const char* call, bool value) {
  StandInRecord("ad").Add("network", kNetwork).Add("call", call).Add("value", value);
}
// Give the value as a std::string: a bare string literal would convert to bool and pick the
// overload above.
void MaxStandIn::Trace(const char* call, const std::string& value) {
  StandInRecord("ad").Add("network", kNetwork).Add("call", call).Add("value", value);
}

// Describes an ad from the World's settings for its format. An empty ad source reads as AppLovin,
// the unit doubles as the network placement, and Placement stays empty for Show to fill in.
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
  // Repeated calls are recorded but schedule nothing, both while the answer is on its way and
  // after it. When the World does not initialise, no answer is posted and the listeners are not
  // told.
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

void MaxStandIn::Load(max::Format format, const std::string& unit) {
  const AdFormatKind kind = KindOf(format);
  // One load per format and unit at a time: a second request while the first is open is only
  // recorded, and listeners get no separate answer for it.
  if (!loading_.insert({format, unit}).second) {
    TraceView(format, unit, "load", "already loading");
    return;
  }
  inventory_.Load(kind, unit, {}, [this, format, kind, unit](const std::optional<std::string>& e) {
    // Erased before the listeners are told, so a listener can load the same unit again from inside
    // its callback; erased afterwards, that retry would be turned away as already loading.
    loading_.erase({format, unit});
    FormatListeners& l = listeners(format);
    if (e) {
      Tell(l.loadFailed, unit, max::ErrorInfo{204, *e});
    } else {
      Tell(l.loaded, unit, Info(kind, unit));
    }
  });
}

bool MaxStandIn::Ready(max::Format format, const std::string& unit) {
  return inventory_.Ready(KindOf(format), unit);
}

// Turns the inventory's show events into the format's callbacks. The ad's info, placement
// included, is copied into each handler when the show starts, but the listener list is looked up
// when the event fires, so later subscribers are reached too.
void MaxStandIn::Show(max::Format format, const std::string& unit, const std::string& placement) {
  const AdFormatKind kind = KindOf(format);
  max::AdInfo info = Info(kind, unit);
  info.Placement = placement;
  AdInventory::ShowListener l;
  l.displayed = [this, format, unit, info] { Tell(listeners(format).displayed, unit, info); };
  l.paid = [this, format, unit, info](double revenue) {
    // The amount comes with the event and replaces the World's figure in a copy: with 0.02 in info
    // and an event of 0.05, listeners see 0.05, while the other callbacks keep 0.02.
    max::AdInfo paid = info;
    paid.Revenue = revenue;
    Tell(listeners(format).revenuePaid, unit, paid);
  };
  l.clicked = [this, format, unit, info] { Tell(listeners(format).clicked, unit, info); };
  l.rewarded = [this, format, unit, info] {
    Tell(listeners(format).reward, unit, max::Reward{}, info);
  };
  l.closed = [this, format, unit, info] { Tell(listeners(format).hidden, unit, info); };
  l.failed = [this, format, unit, info](const std::string& e) {
    Tell(listeners(format).displayFailed, unit, max::ErrorInfo{-1, e}, info);
  };
  if (!inventory_.Show(kind, unit, {}, std::move(l), placement)) {
    // The library reports a show without a loaded ad as a display failure.
    Services::Current().Post(
        0.0, {},
        [this, format, unit, info] {
          Tell(listeners(format).displayFailed, unit, max::ErrorInfo{-24, "Ad not ready"}, info);
        },
        inventory_.slot());
  }
}

void MaxStandIn::TraceView(max::Format format, const std::string& unit, const char* call,
                           const std::string& value) {
  StandInRecord("ad")
      .Add("network", kNetwork)
      .Add("format", FormatName(KindOf(format)))
      .Add("call", call)
      .Add("unit", unit)
      .Add("value", value);
}

void MaxStandIn::CreateView(max::Format format, const std::string& unit,
                            max::AdViewPosition position) {
  const AdFormatKind kind = KindOf(format);
  View& view = views_[{format, unit}];
  // Creating over an existing view reuses the entry with a new number: if the first took 5 and
  // this one takes 6, callbacks still holding 5 no longer match.
  view = View{nextGeneration_++, false};
  TraceView(format, unit, "create", std::to_string(position));
  {
    AdViews::View v;
    v.network = kNetwork;
    v.unit = unit;
    v.format = kind;
    // Positions 0 to 8 are used as the cell; anything else, such as -1 or 12, falls to cell 7. The
    // trace above keeps the position as given.
    v.cell = position >= 0 && position <= 8 ? position : 7;
    v.width = kind == AdFormatKind::MRec ? 300 : 320;
    v.height = kind == AdFormatKind::MRec ? 250 : 50;
    engine::Engine::Current().State<AdViews>().Set(std::move(v));
  }
  // Copied out so the check below keeps this view's own number; reading the entry later would give
  // whatever number it holds by then.
  const uint64_t generation = view.generation;
  // A destroyed (or re-created) view answers nothing more.
  auto alive = [this, format, unit, generation] {
    auto it = views_.find({format, unit});
    return it != views_.end() && it->second.generation == generation;
  };
  inventory_.Load(
      kind, unit, {},
      [this, format, kind, unit, alive](const std::optional<std::string>& e) {
        FormatListeners& l = listeners(format);
        if (e) {
          Tell(l.loadFailed, unit, max::ErrorInfo{204, *e});
          return;
        }
        Tell(l.loaded, unit, Info(kind, unit));
        AdInventory::ShowListener show;
        const max::AdInfo info = Info(kind, unit);
        show.paid = [this, format, unit, info](double revenue) {
          max::AdInfo paid = info;
          paid.Revenue = revenue;
          Tell(listeners(format).revenuePaid, unit, paid);
        };
        show.clicked = [this, format, unit, info] { Tell(listeners(format).clicked, unit, info); };
        // Checked again because a listener told just above may have destroyed or re-created the
        // view. The inventory show starts on load and does not wait for ShowView, which only
        // affects the view on screen.
        if (alive()) inventory_.Show(kind, unit, {}, std::move(show), {}, alive);
      },
      alive);
}

// An unknown unit is recorded as "none" and otherwise ignored, unlike in DestroyView, which
// throws.
void MaxStandIn::ShowView(max::Format format, const std::string& unit) {
  auto it = views_.find({format, unit});
  TraceView(format, unit, "show", it == views_.end() ? "none" : "created");
  if (it != views_.end()) it->second.shown = true;
  if (it != views_.end()) engine::Engine::Current().State<AdViews>().Show(kNetwork, unit);
}

bool MaxStandIn::ViewExists(max::Format format, const std::string& unit) const {
  return views_.contains({format, unit});
}

void MaxStandIn::DestroyView(max::Format format, const std::string& unit) {
  // Recorded before the erase, after which the view would read as "none" in every case.
  TraceView(format, unit, "destroy", ViewExists(format, unit) ? "created" : "none");
  engine::Engine::Current().State<AdViews>().Remove(kNetwork, unit);
  // Erasing is also the test for existence, and it makes the alive checks held for this view fail
  // from here on. An unknown unit throws, so Discard runs only for a view that existed.
  if (views_.erase({format, unit}) == 0) {
    throw std::runtime_error("No ad view exists for ad unit " + unit);
  }
  inventory_.Discard(KindOf(format), unit);
}

}  // namespace platform
