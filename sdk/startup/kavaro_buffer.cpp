// The ad event buffer (its paid entries go to the revenue ledger), the sampling roll and the
// time-of-day event.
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
#include "sdk/revenue/revenue_ledger.h"

namespace sdk {

// Names the three-hour slot of a 12-hour clock that holds `hour`, which is expected to be 0 to 23.
// Hour 14 gives h12 = 2, start = 2 - (1 % 3) = 1 and end = 4, so the label is GameStart_01_04_PM.
std::string TimeOfDayLabel(int hour) {
  const int h12 = hour % 12 == 0 ? 12 : hour % 12;
  // Rounds down to a slot start of 1, 4, 7 or 10.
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

void Kavaro::setBufferDataObjs(AdData event) {
  adDataList.push_back(std::move(event));
  log("Object Added to Buffer");
}

// ByteBrew counts only when it is enabled, but AppsFlyer has to be both enabled and initialised.
// While this is false, ShowBanner puts its request events in the buffer instead of sending them.
bool Kavaro::AttributionReady() {
  const Kavaro_AppsFlyer* af = Kavaro_AppsFlyer::Instance().Get();
  return EnableAppsflyer && af != nullptr && af->initialised &&
         (!EnableByteBrew || platform::ByteBrew::IsByteBrewInitialized());
}

void Kavaro::pushBufferData() {
  log("Buffer Data List Size is " + std::to_string(adDataList.size()));
  FirebaseManager& fm = FirebaseManager::Instance();
  Kavaro_AppsFlyer* af = Kavaro_AppsFlyer::Instance().Get();
  // The exchange empties the member before the loop starts, so an entry buffered while this runs
  // waits for the next push and cannot disturb the iteration.
  for (const AdData& d : std::exchange(adDataList, {})) {
    // The handler sits inside the loop: an entry that throws is logged and the rest are still
    // sent.
    try {
      if (d.adStatus == AdStatus::ShowAdRequested) {
        log("Pushing Buffer Data for AdStatus ShowAdRequested");
        fm.LogAdShowRequestedData(d.AdFormat, d.PlaceholderName, d.SubPlaceholder, d.network);
        continue;
      }
      log("Pushing Buffer Data for AdStatus AdPaid");
      log("Buffer Ad Status: " + ToString(d.adStatus) + ", Ad Format: " + ToString(d.AdFormat) +
          ", Placeholder: " + ToString(d.PlaceholderName));
      // When an entry carries data of both networks, the Max data is used; one with neither
      // reports no revenue.
      if (d.AdmobData && !d.MaxAdData) {
        const PaidImpression paid = PaidImpression::FromAdmob(d.AdFormat, d.PlaceholderName,
                                                              d.SubPlaceholder, *d.AdmobData);
        if (af != nullptr) af->trackRevenue(paid, d.AdFormat);
        RevenueLedger::Current().Paid(paid);
        log("Buffer Entry Admob Done");
      } else if (d.MaxAdData) {
        log("Buffer Entry Max Done");
        const PaidImpression paid =
            PaidImpression::FromMax(d.AdFormat, d.PlaceholderName, d.SubPlaceholder, *d.MaxAdData);
        if (af != nullptr) af->trackRevenue(paid, d.AdFormat);
        RevenueLedger::Current().Paid(paid);
      }
    } catch (const std::exception& e) {
      log(std::string("Error while Logging Caches Data ") + e.what());
    }
  }
}

bool Kavaro::ShouldSendToDefault(const std::string& format) {
  // A fresh roll is drawn for each call, so two calls for the same format can differ. The
  // two-decimal text is for the log; the decision uses the unrounded roll.
  const float roll = engine().random().Value();
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(roll));
  log("\xF0\x9F\x8E\xB2 Roll for " + format + ": " + text);
  return SamplingKeeps(roll, samplingRate);
}

void Kavaro::LogGameStartTimeOfTheDay() {
  // Exceptions end here, so setUpSDKAfterFBInit, which calls this just before the app-open start,
  // still gets to that start.
  try {
    const std::string label = TimeOfDayLabel(engine().Now().hour);
    log("Game session started at: " + label);
    logEvent("TimeOfTheDay_" + label);
  } catch (const std::exception& e) {
    log(std::string("Exception while Logging TimeOfTheDay ") + e.what());
  }
}

}  // namespace sdk
