#pragma once

#include <string>

#include "sdk/analytics/ad_tally.h"

namespace engine {
class Engine;
}

namespace sdk {

// What a launch's SDK did, for the run's summary.
struct SdkReport {
  bool present = false;  // the launch had a Kavaro
  std::string consent;
  bool remoteConfigTaken = false;
  std::string splashEnd;  // the reason, empty while the splash has not ended
  double splashEndTime = -1.0;
  int appOpenAdsShown = 0;
  double adRevenue = 0.0;  // US dollars paid in this launch
  AdTally ads;             // by format, network and placement
};

SdkReport CollectSdkReport(engine::Engine& engine);

// The SDK's start-up still waits on one of its fail-safe timers (consent, Firebase, the app-open
// ad's time-out) or on a splash end it asked for: it will move on by itself, so the launch is not
// idle yet.
bool WaitingOnFailSafe(engine::Engine& engine);

}  // namespace sdk
