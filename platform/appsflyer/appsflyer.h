#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/callback.h"

namespace platform {

// The AppsFlyer attribution client, as the AppsFlyer library offers it: static calls, the
// conversion-data listener handed to initSDK, ad-revenue records with additional parameters and
// in-app events.

struct AppsFlyerConsent {
  bool isUserSubjectToGDPR = false;
  bool hasConsentForDataUsage = false;
  bool hasConsentForAdsPersonalization = false;
};

enum class MediationNetwork { GoogleAdMob, ApplovinMax };

struct AFAdRevenueData {
  std::string monetizationNetwork;
  MediationNetwork mediationNetwork = MediationNetwork::GoogleAdMob;
  std::string currencyIso4217Code;
  double eventRevenue = 0.0;
};

// What initSDK's listener hears: the install's conversion data, or why it failed.
struct ConversionDataListener {
  Callback<std::map<std::string, std::string>> onConversionDataSuccess;
  Callback<std::string> onConversionDataFail;
};

class AppsFlyer {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  static void setIsDebug(bool debug);
  static void enableTCFDataCollection(bool enable);
  static void setConsentData(const AppsFlyerConsent& consent);
  static void initSDK(const std::string& devKey, const std::string& appId,
                      ConversionDataListener listener);
  static void startSDK();
  static std::string getAppsFlyerId();
  static void updateServerUninstallToken(const std::string& token);
  static void logAdRevenue(const AFAdRevenueData& data, const Parameters& additionalParameters);
  static void sendEvent(const std::string& eventName, const Parameters& eventValues);
};

}  // namespace platform
