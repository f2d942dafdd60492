/*
 * Loads a native ad each time the view is enabled, then shows it and passes its paid and click
 * events to the view's callbacks.
 */
#include "platform/native/native_ad_view.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "platform/admob/admob_stand_in.h"
#include "platform/core/services.h"

namespace platform {

void NativeAdView::OnEnable() {
  AdInventory& inv = Services::Current().Get<AdMobStandIn>().inventory();
  const uint64_t generation = ++generation_;
  state_ = "loading";
  inv.Load(
      AdFormatKind::Native, adUnitId, handleId(),
      [this, generation, &inv](const std::optional<std::string>& error) {
        // Each enabling takes a new number, so if the view is enabled twice before an answer, only
        // the second load's answer counts.
        if (generation != generation_ || !isActiveAndEnabled()) return;
        if (error) {
          state_ = "failed";
          onAdFailedToLoad();
          return;
        }
        state_ = "shown";
        onAdLoaded();
        const std::string currency = inv.format(AdFormatKind::Native).currency;
        AdInventory::ShowListener l;
        l.paid = [this, currency](double revenue) {
          // Revenue becomes whole millionths of the currency: 0.0025 gives 2500.
          onAdPaid(admob::AdValue{static_cast<int64_t>(std::llround(revenue * 1e6)), currency});
        };
        l.clicked = [this] { onAdClicked(); };
        inv.Show(AdFormatKind::Native, adUnitId, handleId(), std::move(l));
      });
}

}  // namespace platform
