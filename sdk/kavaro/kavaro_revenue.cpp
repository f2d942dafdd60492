// The ad event buffer, the sampling roll, the revenue total with its one-day threshold events,
// and the time-of-day event.
#include <array>
#include <cstdio>
#include <exception>
#include <utility>

#include "engine/core/engine.h"
#include "engine/prefs/preferences_store.h"
#include "platform/bytebrew/bytebrew.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/attribution/kavaro_appsflyer.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/kavaro/revenue_rules.h"

namespace sdk {

// Groups the hour into three-hour windows on a 12-hour clock. Hour 17 gives h12 5, start 4 and end
// 7, so the label is GameStart_04_07_PM.
std::string TimeOfDayLabel(int hour) {
  const int h12 = hour % 12 == 0 ? 12 : hour % 12;
  // Windows start at 1, 4, 7 or 10. Hours 0 and 12 must count as 12 here, which gives 12 - 11 % 3
  // = 10.
  const int start = h12 - ((h12 - 1) % 3);
  std::string suffix = hour < 12 ? "AM" : "PM";
  int end = start + 3;
  if (start == 10) {
    end = 1;
    suffix = suffix == "AM" ? "PM" : "AM";
  }
  char label[48];
  std::snprintf(label, sizeof label, "GameStart_%02d_%02d_%s", start, end, suffix.c_str());
  return label;
}

// A threshold is crossed when it lies above previous and at or below total, so one payment can
// report several, and one already reached is not reported again. With thresholds 0.2 and 0.3,
// going from 0.1 to 0.3 returns both; going on from 0.3 returns neither.
std::vector<std::string> CrossedThresholds(const Thresholds& thresholds, double previous,
                                           double total) {
  std::vector<std::string> out;
  for (const auto& [name, t] : thresholds) {
    if (previous < t && total >= t) out.emplace_back(name);
  }
  return out;
}

void Kavaro::setBufferDataObjs(AdData event) {
  adDataList.push_back(std::move(event));
  log("Object Added to Buffer");
}

// Decides whether OpenAdsManager sends ad events directly or buffers them. ByteBrew has to be
// initialized only when it is enabled.
bool Kavaro::AttributionReady() {
  const Kavaro_AppsFlyer* af = Kavaro_AppsFlyer::Instance().Get();
  return EnableAppsflyer && af != nullptr && af->initialised &&
         (!EnableByteBrew || platform::ByteBrew::IsByteBrewInitialized());
}

void Kavaro::pushBufferData() {
  log("Buffer Data List Size is " + std::to_string(adDataList.size()));
  FirebaseManager& fm = FirebaseManager::Instance();
  Kavaro_AppsFlyer* af = Kavaro_AppsFlyer::Instance().Get();
  // The exchange empties adDataList before the first entry is handled, so an event buffered
  // meanwhile joins a fresh list instead of changing the one being walked.
  for (const AdData& d : std::exchange(adDataList, {})) {
    // The try sits inside the loop so that an entry that throws is logged and the rest still go
    // out.
    try {
      if (d.adStatus == AdStatus::ShowAdRequested) {
        log("Pushing Buffer Data for AdStatus ShowAdRequested");
        fm.LogAdShowRequestedData(d.AdFormat, d.PlaceholderName, d.SubPlaceholder, d.network);
        continue;
      }
      log("Pushing Buffer Data for AdStatus AdPaid");
      log("Buffer Ad Status: " + ToString(d.adStatus) + ", Ad Format: " + ToString(d.AdFormat) +
          ", Placeholder: " + ToString(d.PlaceholderName));
      // Max data wins when an entry holds both kinds; an entry with neither is only logged.
      if (d.AdmobData && !d.MaxAdData) {
        if (af != nullptr) af->trackAdmobRevenue(*d.AdmobData, d.AdFormat);
        fm.logAdmobData(d.adStatus, d.AdFormat, d.PlaceholderName, d.SubPlaceholder, d.AdmobData);
        log("Buffer Entry Admob Done");
      } else if (d.MaxAdData) {
        log("Buffer Entry Max Done");
        if (af != nullptr) af->trackMaxRevenue(*d.MaxAdData, d.AdFormat);
        fm.logMaxAdData(d.adStatus, d.AdFormat, d.PlaceholderName, d.SubPlaceholder, d.MaxAdData);
      }
    } catch (const std::exception& e) {
      log(std::string("Error while Logging Caches Data ") + e.what());
    }
  }
}

bool Kavaro::ShouldSendToDefault(const std::string& format) {
  const float roll = engine().random().Value();
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(roll));
  log("\xF0\x9F\x8E\xB2 Roll for " + format + ": " + text);
  // The unrounded roll is compared. At rate 0.5 a roll of 0.504 is logged as 0.50 yet is dropped.
  return SamplingKeeps(roll, samplingRate);
}

// logLTV marks an amount still waiting for updateUserLevelLTVOnMainThread. Once that step clears
// it, the next payment replaces AdRevenueByFormat instead of adding to money already counted.
void Kavaro::updateUserLevelLTV(double revenue, const std::string& format) {
  // Two paid events in one frame both count: the second adds to the first, the frame step
  // takes their sum (and the latest format).
  AdRevenueByFormat = logLTV ? AdRevenueByFormat + revenue : revenue;
  revenueThisLaunch += revenue;
  AdFormat = format;
  logLTV = true;
}

void Kavaro::updateUserLevelLTVOnMainThread() {
  logLTV = false;
  // The cache holds the total without the pending amount: 1.20 with 0.05 pending gives 1.25, and
  // thresholds are tested between the two.
  const double previous = previousOnedayAdRevenueCache;
  userLevelLTV = previous + AdRevenueByFormat;
  engine().prefs().SetFloat("userLevelLTV", static_cast<float>(userLevelLTV));
  LogTcpaFirebaseAdRevenueEvent(previous, userLevelLTV, AdFormat);
  char line[160];
  std::snprintf(line, sizeof line, "*** %g : %g : %g", previous, AdRevenueByFormat, userLevelLTV);
  log(line);
  // Moved on last, after the test has used the old value. Left behind, the next step would lose
  // this amount and test the same stretch again.
  previousOnedayAdRevenueCache = userLevelLTV;
}

void Kavaro::LogTcpaFirebaseAdRevenueEvent(double previous, double total,
                                           const std::string& format) {
  FirebaseManager& fm = FirebaseManager::Instance();
  const Thresholds thresholds = {{
      {"AdLTV_OneDay_Top50Percent", fm.LtvDay1Top50},
      {"AdLTV_OneDay_Top40Percent", fm.LtvDay1Top40},
      {"AdLTV_OneDay_Top30Percent", fm.LtvDay1Top30},
      {"AdLTV_OneDay_Top20Percent", fm.LtvDay1Top20},
      {"AdLTV_OneDay_Top10Percent", fm.LtvDay1Top10},
  }};
  for (const std::string& name : CrossedThresholds(thresholds, previous, total)) {
    if (!fm._FirebaseOkToUse) {
      log("Firebase not Working.");
      continue;
    }
    fm.logEventWithParameter(name, {{"value", total}, {"Format", format}});
    thresholdEventName = name;
    char value[64];
    std::snprintf(value, sizeof value, "%g", total);
    log(std::string("LTV Logged: ") + value + ": With Event: : " + name);
  }
}

void Kavaro::LogGameStartTimeOfTheDay() {
  try {
    const std::string label = TimeOfDayLabel(engine().Now().hour);
    log("Game session started at: " + label);
    logEvent("TimeOfTheDay_" + label);
  } catch (const std::exception& e) {
    log(std::string("Exception while Logging TimeOfTheDay ") + e.what());
  }
}

}  // namespace sdk
