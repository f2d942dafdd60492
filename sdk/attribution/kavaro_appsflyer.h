#pragma once

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "platform/admob/admob.h"
#include "platform/max/max.h"
#include "sdk/core/analytics_enums.h"
#include "sdk/core/paid_impression.h"

namespace sdk {

// The SDK's AppsFlyer component: initialises AppsFlyer when the SDK switches it on, hears the
// install's conversion data (which makes attribution ready), and forwards paid impressions and
// level achievements to AppsFlyer.
class Kavaro_AppsFlyer : public engine::Component {
 public:
  static engine::Handle<Kavaro_AppsFlyer>& Instance();

  bool initSent = false;     // AppsFlyer initialisation was sent
  bool initialised = false;  // AppsFlyer delivered the conversion data

  void Awake() override;

  // `analyticsReady`: Firebase can be used, so the messaging token is handed on for uninstall
  // measurement.
  void InitAppsFlyer(bool analyticsReady);
  // A paid impression's revenue (in dollars, as the format manager converted it), reported as
  // `format`.
  void trackRevenue(const PaidImpression& paid, AdFormats format);
  void logAppsFlyerLevelAchieved(LevelType type, int level, LevelStatus status);

  int revenueForwards = 0;
  int eventsSent = 0;

 private:
  bool Ready();
  void ExtraAdView(AdFormats format);
  void OnConversionData(const std::map<std::string, std::string>& data);
};

}  // namespace sdk
