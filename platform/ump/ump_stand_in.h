#pragma once

#include "platform/core/stand_in.h"
#include "platform/ump/consent_world.h"
#include "platform/ump/ump.h"

namespace platform {

// The launch's consent platform: the information update answers (or errs, or never answers)
// after the World's delay; the form, when required, closes after the player's time with the
// World's answer. Traced as `consent` records.
class UmpStandIn : public StandIn {
 public:
  explicit UmpStandIn(const World& world);

  void Update(const ump::ConsentRequestParameters& request,
              Callback<std::optional<ump::FormError>> onUpdated);
  void LoadAndShowForm(Callback<std::optional<ump::FormError>> onDismissed);
  bool canRequestAds() const { return canRequestAds_; }

 private:
  ConsentWorld world_;
  bool updated_ = false;
  bool canRequestAds_ = false;
};

}  // namespace platform
