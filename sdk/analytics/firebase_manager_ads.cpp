// The analytics service's ad and progression loggers, the campaign counters and the AppLovin
// MAX paid-impression event.
#include <cstdio>
#include <exception>

#include "engine/core/log.h"
#include "sdk/analytics/ad_tally.h"
#include "sdk/analytics/bytebrew_helper.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/attribution/kavaro_appsflyer.h"
#include "sdk/kavaro/kavaro.h"

namespace sdk {

namespace {

using platform::Param;

// Gives the loggers below a short name for Kavaro::log. The "custom logs are disabled" notices
// mostly go through engine::Debug::Log instead, so the two kinds of line come from different
// loggers.
void Log(const std::string& m) {
  Kavaro::log(m);
}

std::string Short(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// With no Kavaro instance the answer is true, so events are held back only when an instance exists
// and its enableFirebaseLogs is off.
bool FirebaseLogsOn() {
  const Kavaro* k = Kavaro::Instance().Get();
  return k == nullptr || k->enableFirebaseLogs;
}

constexpr const char* kCustomLogsOff =
    "Firebase Custom Logs are Disabled. No Custom event will be logged.";

}  // namespace

// Handles the AdMob statuses other than AdPaid. Paid impressions come through LogPaidToByteBrew
// and LogPaidToFirebase, so letting AdPaid through here as well would report the same impression
// twice.
void FirebaseManager::logAdmobData(AdStatus adStatus, AdFormats adFormat,
                                   Placeholders placeholderName, const std::string& subPlaceholder,
                                   const std::optional<platform::admob::AdValue>& admobData) {
  if (adStatus == AdStatus::AdPaid) {
    Log("A paid AdMob event is the revenue ledger's to report: not logged here.");
    return;
  }
  // Leaving before the tally means a poor-quality session adds nothing to the counts, nor to
  // either service.
  if (isQualityPoor()) return;
  // The tally is taken before any send, so it counts the event even when Firebase is unavailable,
  // its custom logs are off or a send throws. The revenue is 0.0 because no paid event gets this
  // far.
  AdTally::Current().Record(adStatus, adFormat, "Admob", placeholderName, 0.0);
  try {
    if (auto* bb = ByteBrewHelper::Instance().Get()) {
      bb->logAdmobData(adStatus, adFormat, ToString(placeholderName), subPlaceholder, admobData);
    }
    // The 0.0 never reaches an event: SendAdmobEvent reads its dollar amount only for AdPaid,
    // which was turned away at the top.
    SendAdmobEvent(adStatus, adFormat, placeholderName, subPlaceholder, admobData, 0.0);
  } catch (const std::exception& e) {
    Log(std::string("Firebase Exception while logging AdmobData: ") + e.what() +
        " | AdStatus: " + ToString(adStatus));
  }
}

// Builds and sends the Firebase half of an AdMob event, for logAdmobData and LogPaidToFirebase
// alike. It does not catch exceptions, so each caller wraps it in its own try block.
void FirebaseManager::SendAdmobEvent(AdStatus adStatus, AdFormats adFormat,
                                     Placeholders placeholderName,
                                     const std::string& subPlaceholder,
                                     const std::optional<platform::admob::AdValue>& admobData,
                                     double usd) {
  if (!FirebaseLogsOn()) {
    engine::Debug::Log(kCustomLogsOff);
    return;
  }
  if (!_FirebaseOkToUse) {
    Log("Firebase has issues, cannot log event.");
    return;
  }
  // Both conditions are needed: a non-paid status may still come with an AdValue, and an AdPaid
  // status may come without one. In either case the event goes out with "N.A" for currency and
  // value.
  const bool paid = admobData && adStatus == AdStatus::AdPaid;
  // The "value" parameter changes type with the case: a paid event with usd 0.02 sends the double
  // 0.02, any other sends the string "N.A". An empty currency code on a paid event also becomes
  // "N.A". The level fields are whatever logLevelProgression stored last, or -1 and "Default" if
  // nothing has set them.
  std::vector<Param> p = {
      Param::String("Placeholder", ToString(placeholderName)),
      Param::String("SubPlaceholder", subPlaceholder),
      Param::Long("LevelNo", currentLevelNumber),
      Param::String("AdSource", admobData ? "Admob" : "N.A"),
      Param::String("AdPlatform", "Admob"),
      Param::String("LevelType", currentLevelType),
      Param::String("AdFormat", ToString(adFormat)),
      Param::String("CurrentDay", CurrentDay()),
      Param::String("Currency",
                    paid && !admobData->CurrencyCode.empty() ? admobData->CurrencyCode : "N.A"),
      paid ? Param::Double("value", usd) : Param::String("value", "N.A"),
  };
  SendToFirebase(ToString(adStatus), p);
  Log("Admob Data Log Successful for Firebase for AdStatus " + ToString(adStatus) +
      ": Placeholder: " + ToString(placeholderName) + ": SubPlaceholder: " + subPlaceholder);
}

// Follows the same path as logAdmobData for MAX: refuse paid events, check quality, tally, then
// ByteBrew, then Firebase. The request and banner filters sit in SendMaxEvent, so they do not
// affect the tally or what ByteBrew is handed.
void FirebaseManager::logMaxAdData(AdStatus adStatus, AdFormats adFormat,
                                   Placeholders placeholderName, const std::string& subPlaceholder,
                                   const std::optional<platform::max::AdInfo>& maxAdData) {
  if (adStatus == AdStatus::AdPaid) {
    Log("A paid MAX event is the revenue ledger's to report: not logged here.");
    return;
  }
  if (isQualityPoor()) return;
  AdTally::Current().Record(adStatus, adFormat, "Max", placeholderName, 0.0);
  try {
    if (auto* bb = ByteBrewHelper::Instance().Get()) {
      bb->logMaxAdData(adStatus, adFormat, ToString(placeholderName), subPlaceholder, maxAdData);
    }
    SendMaxEvent(adStatus, adFormat, placeholderName, subPlaceholder, maxAdData);
  } catch (const std::exception& e) {
    Log(std::string("Firebase Exception while logging MaxData: ") + e.what());
  }
}

void FirebaseManager::SendMaxEvent(AdStatus adStatus, AdFormats adFormat,
                                   Placeholders placeholderName, const std::string& subPlaceholder,
                                   const std::optional<platform::max::AdInfo>& maxAdData) {
  if (!FirebaseLogsOn()) {
    engine::Debug::Log(kCustomLogsOff);
    return;
  }
  // Two independent filters, each lifted by its own flag. A banner's AdRequest needs both
  // logAdRequests and logBannerAdData, while an interstitial's needs only the first. The banner
  // filter covers every status, so a paid banner is dropped here too unless logBannerAdData is on.
  if ((adStatus == AdStatus::AdRequest && !logAdRequests) ||
      (adFormat == AdFormats::Banner && !logBannerAdData)) {
    Log("Not logging ADREQUESTS and BannerData to Firebase");
    return;
  }
  if (!_FirebaseOkToUse) {
    Log("Firebase has issues cannot log Event.");
    return;
  }
  // For these two statuses the event is still sent, but both placement fields read "N.A" whatever
  // the caller passed.
  const bool hidePlacement =
      adStatus == AdStatus::AdRequest || adStatus == AdStatus::AdFailedToShow;
  // Unlike the AdMob event, "value" is a double for every status and "Currency" is fixed to USD.
  // Without an AdInfo the value is 0.0 and the network and ad unit read "N.A".
  std::vector<Param> p = {
      Param::String("Placeholder", hidePlacement ? "N.A" : ToString(placeholderName)),
      Param::String("SubPlaceholder", hidePlacement ? "N.A" : subPlaceholder),
      Param::Long("LevelNo", currentLevelNumber),
      Param::String("AdSource", maxAdData ? maxAdData->NetworkName : "N.A"),
      Param::String("AdPlatform", "Max"),
      Param::String("AdUnitName", maxAdData ? maxAdData->AdUnitIdentifier : "N.A"),
      Param::String("Currency", "USD"),
      Param::Double("value", maxAdData ? maxAdData->Revenue : 0.0),
      Param::String("LevelType", currentLevelType),
      Param::String("AdFormat", ToString(adFormat)),
      Param::String("CurrentDay", CurrentDay()),
  };
  SendToFirebase(ToString(adStatus), p);
  Log("Max Data Log Successful for Firebase for AdStatus " + ToString(adStatus) +
      ": Placeholder: " + ToString(placeholderName) + ": SubPlaceholder: " + subPlaceholder);
}

// Whether paid.max is set decides which network the impression belongs to; anything else is
// treated as AdMob. There is no quality check or tally on this path. The try block keeps a
// ByteBrew exception from reaching the caller, so the later Firebase step can still run.
void FirebaseManager::LogPaidToByteBrew(const PaidImpression& paid) {
  try {
    if (auto* bb = ByteBrewHelper::Instance().Get()) {
      if (paid.max) {
        bb->logMaxAdData(AdStatus::AdPaid, paid.format, ToString(paid.placement), paid.subPlacement,
                         paid.max);
      } else {
        bb->logAdmobData(AdStatus::AdPaid, paid.format, ToString(paid.placement), paid.subPlacement,
                         paid.admob);
      }
    }
  } catch (const std::exception& e) {
    PaidException(paid, e);
  }
}

// Calls the Send functions directly, because logMaxAdData and logAdmobData turn AdPaid away. The
// gates inside those functions still apply. AdMob takes its amount from paid.usd, whereas the MAX
// event reads Revenue from the AdInfo.
void FirebaseManager::LogPaidToFirebase(const PaidImpression& paid) {
  try {
    if (paid.max) {
      SendMaxEvent(AdStatus::AdPaid, paid.format, paid.placement, paid.subPlacement, paid.max);
    } else {
      SendAdmobEvent(AdStatus::AdPaid, paid.format, paid.placement, paid.subPlacement, paid.admob,
                     paid.usd);
    }
  } catch (const std::exception& e) {
    PaidException(paid, e);
  }
}

// Chooses its wording with the same paid.max test as the two callers, so the message names the
// network whose send failed.
void FirebaseManager::PaidException(const PaidImpression& paid, const std::exception& e) {
  if (paid.max) {
    Log(std::string("Firebase Exception while logging MaxData: ") + e.what());
  } else {
    Log(std::string("Firebase Exception while logging AdmobData: ") + e.what() +
        " | AdStatus: " + ToString(AdStatus::AdPaid));
  }
}

// Reports that a show was asked for, before any ad outcome is known, so the platform arrives as
// plain text and no revenue is sent. It does not touch the tally. ByteBrew is handed the event
// before the custom-log switch is looked at, so that switch silences only Firebase.
void FirebaseManager::LogAdShowRequestedData(AdFormats adFormat, Placeholders placeholderName,
                                             const std::string& subPlaceholder,
                                             const std::string& AdPlatform) {
  if (isQualityPoor()) return;
  try {
    if (auto* bb = ByteBrewHelper::Instance().Get()) {
      bb->LogAdShowRequestedData(adFormat, ToString(placeholderName), subPlaceholder, AdPlatform);
    }
    if (!FirebaseLogsOn()) {
      engine::Debug::Log(kCustomLogsOff);
      return;
    }
    SendToFirebase(
        "ShowAdRequested",
        {Param::String("Placeholder", ToString(placeholderName)),
         Param::String("SubPlaceholder", subPlaceholder),
         Param::Long("LevelNo", currentLevelNumber), Param::String("LevelType", currentLevelType),
         Param::String("AdFormat", ToString(adFormat)), Param::String("CurrentDay", CurrentDay()),
         Param::String("AdPlatform", AdPlatform)});
    Log("Data Log Successful for Firebase - AdStatus: ShowAdRequested, Placeholder: " +
        ToString(placeholderName) + ", SubPlaceholder: " + subPlaceholder + " for Fomrat " +
        ToString(adFormat) + " For AdPlatform " + AdPlatform);
  } catch (const std::exception& e) {
    Log(std::string("Exception while logging AdmobData: ") + e.what() +
        " | AdStatus: ShowAdRequested");
  }
}

// Besides reporting progress, this stores the level that later ad and power-up events carry. A
// poor-quality session returns before the store, leaving the earlier values in place.
void FirebaseManager::logLevelProgression(LevelStatus levelStatus, LevelType levelType,
                                          int32_t LevelNumber, LevelFailReason levelFailReason) {
  if (isQualityPoor()) return;
  Log("ProgressionEvent::" + ToString(levelStatus) + ":" + ToString(levelType) + ":" +
      std::to_string(LevelNumber) + ": " + ToString(levelFailReason));
  try {
    // Stored before any service is called, so the level is current even if Firebase is off or a
    // send throws. After a call with LevelNumber 12, the next ad event carries LevelNo 12.
    currentLevelNumber = LevelNumber;
    currentLevelStatus = ToString(levelStatus);
    currentLevelType = ToString(levelType);
    // Every status is handed over; the AppsFlyer component itself keeps only completed levels.
    if (auto* af = Kavaro_AppsFlyer::Instance().Get()) {
      af->logAppsFlyerLevelAchieved(levelType, LevelNumber, levelStatus);
    }
    if (auto* bb = ByteBrewHelper::Instance().Get()) {
      bb->logLevelProgression(levelStatus, levelType, LevelNumber, levelFailReason);
    }
    // The Firebase checks come last because AppsFlyer and ByteBrew do not depend on them.
    if (!_FirebaseOkToUse) {
      Log("Firebase has issues cannot log Event, Cannot Log Progression Event to Firebase.");
      return;
    }
    if (!FirebaseLogsOn()) {
      Log("Firebase Custom Logs are Disabled, Cannot Log Progression Event to Firebase.");
      return;
    }
    SendToFirebase(
        ToString(levelStatus),
        {Param::String("LevelType", ToString(levelType)), Param::Long("LevelNo", LevelNumber),
         Param::String("LevelFailReason", ToString(levelFailReason)),
         Param::String("CurrentDay", CurrentDay())});
  } catch (const std::exception& e) {
    Log(std::string("Exception while logging progressions ") + e.what());
  }
}

// Takes no level argument: the Firebase event uses the stored level, so progression must be logged
// first for it to be right. The trace line is written before the quality check and so appears even
// when nothing is sent.
void FirebaseManager::logPowerUpUsage(PowerUpNames powerUpNameStandardized,
                                      const std::string& powerUpNameAsPerGame) {
  Log("PowerUp Used::: " + ToString(powerUpNameStandardized) + " ::: " + powerUpNameAsPerGame +
      " LevelNo: " + std::to_string(currentLevelNumber) + ", LevelType: " + currentLevelType);
  if (isQualityPoor()) return;
  try {
    if (auto* bb = ByteBrewHelper::Instance().Get()) {
      bb->logPowerUpUsage(powerUpNameStandardized, powerUpNameAsPerGame);
    }
    if (!FirebaseLogsOn()) {
      engine::Debug::Log("Firebase Custom Logs are disabled. No custom event will be logged.");
      return;
    }
    if (!_FirebaseOkToUse) {
      Log("Firebase has issues, cannot log event.");
      return;
    }
    SendToFirebase(
        "PowerUpUsed",
        {Param::String("LevelType", currentLevelType), Param::Long("LevelNo", currentLevelNumber),
         Param::String("StandardPowerUpName", ToString(powerUpNameStandardized)),
         Param::String("GamePowerUpName", powerUpNameAsPerGame)});
  } catch (const std::exception& e) {
    Log(std::string("Exception while logging PowerUp usage: ") + e.what());
  }
}

// Banner and OpenAd are among the formats that give false.
bool FirebaseManager::IsCampaignFormat(AdFormats adFormat) {
  return adFormat == AdFormats::Interestitial || adFormat == AdFormats::RewardedVideo ||
         adFormat == AdFormats::RewardedInterestitial;
}

// The counter is part of the event name, so counter 5 sends "AdsWatched_5" and each count is an
// event of its own. The revenue goes out under both "revenue_value" and "value". Nothing is caught
// here, so an exception passes to the caller.
void FirebaseManager::LogCampaignEvent(AdFormats adFormat, int counter, double revenue) {
  SendToFirebase(
      "AdsWatched_" + std::to_string(counter),
      {Param::String("ad_format", ToString(adFormat)), Param::Double("revenue_value", revenue),
       Param::String("currency", "USD"), Param::Double("value", revenue)});
  Log("Interestitial_Watched Called with Revenue " + Short(revenue) + " and Counter " +
      std::to_string(counter));
}

// Both early returns are silent.
void FirebaseManager::logMaxImpression(const platform::max::AdInfo& info) {
  if (!_FirebaseOkToUse) return;
  Kavaro* k = Kavaro::Instance().Get();
  // Sampling can hold an impression back only when a Kavaro instance exists and has it enabled;
  // otherwise every impression passes.
  if (k != nullptr && k->SamplingEnabled && !k->ShouldSendToDefault(info.AdFormat)) return;
  SendToFirebase(
      "ad_impression",
      {Param::String("ad_platform", "AppLovin"), Param::String("ad_source", info.NetworkName),
       Param::String("ad_unit_name", info.AdUnitIdentifier),
       Param::String("ad_format", info.AdFormat), Param::Double("value", info.Revenue),
       Param::String("currency", "USD")});
}

}  // namespace sdk
