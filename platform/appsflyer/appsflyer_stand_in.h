#pragma once

#include <string>
#include <vector>

#include "platform/appsflyer/appsflyer.h"
#include "platform/appsflyer/appsflyer_world.h"
#include "platform/core/stand_in.h"

namespace platform {

// The launch's AppsFlyer: records its settings, answers the conversion data `conversionDelay`
// seconds after start, and records revenue and events. Traced as `attribution` records; the
// developer key is only ever shown masked.
class AppsFlyerStandIn : public StandIn {
 public:
  struct Revenue {
    AFAdRevenueData data;
    AppsFlyer::Parameters parameters;
  };
  struct Event {
    std::string name;
    AppsFlyer::Parameters values;
  };

  explicit AppsFlyerStandIn(const World& world);

  void SetDebug(bool debug);
  void EnableTcf(bool enable);
  void SetConsent(const AppsFlyerConsent& consent);
  void Init(const std::string& devKey, const std::string& appId, ConversionDataListener listener);
  void Start();
  const std::string& appsFlyerId() const { return world_.appsFlyerId; }
  void UninstallToken(const std::string& token);
  void LogAdRevenue(const AFAdRevenueData& data, const AppsFlyer::Parameters& parameters);
  void SendEvent(const std::string& name, const AppsFlyer::Parameters& values);

  bool started() const { return started_; }
  const std::vector<Revenue>& revenues() const { return revenues_; }
  const std::vector<Event>& events() const { return events_; }

 private:
  AppsFlyerWorld world_;
  ConversionDataListener listener_;
  bool initialised_ = false;
  bool started_ = false;
  std::vector<Revenue> revenues_;
  std::vector<Event> events_;
};

}  // namespace platform
