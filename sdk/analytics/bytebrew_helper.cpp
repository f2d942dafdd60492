/*
 * Turns the SDK's level, ad, power-up and custom events into ByteBrew calls, and keeps the level
 * state that later events are stamped with. Awake claims the shared instance; Start initializes
 * ByteBrew and asks for its remote values. A level event stores the level's number, status and
 * type, and ad and power-up events carry the number and type until the next one. Paid ads raise
 * two counters that the event ending a level reports and the next level start clears, so calls
 * need to arrive in playing order. The event methods catch std::exception and log it, so a failed
 * send does not reach the game.
 */
#include "sdk/analytics/bytebrew_helper.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/launch_instance.h"
#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "platform/bytebrew/bytebrew.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/kavaro/kavaro.h"

namespace sdk {

namespace {

using platform::ByteBrew;

const char* Bool(bool b) {
  return b ? "True" : "False";
}

// Read from Kavaro on every call, so a changed setting counts from the next event on. Without a
// Kavaro instance ByteBrew counts as switched off.
bool ByteBrewSwitch() {
  const Kavaro* k = Kavaro::Instance().Get();
  return k != nullptr && k->EnableByteBrew;
}

std::string Day() {
  const Kavaro* k = Kavaro::Instance().Get();
  return std::to_string(k != nullptr ? k->UserDayPlayingTheGame : 0);
}

std::string Float(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

// Returned by reference because Awake assigns itself to it. It stays unset while ByteBrew is
// switched off, so callers test the pointer before use.
engine::Handle<ByteBrewHelper>& ByteBrewHelper::Instance() {
  return engine::LaunchInstance<ByteBrewHelper>();
}

void ByteBrewHelper::log(const std::string& message) {
  engine::Debug::Log("Kavaro BB:: " + message);
}

// Gate for the methods that need nothing but the settings switch; `operation` only names the
// skipped call in the log. The ad loggers test ByteBrewSwitch directly, since they also need the
// revenue flag and log both.
bool ByteBrewHelper::SwitchOn(const char* operation) {
  if (ByteBrewSwitch()) return true;
  log(std::string("ByteBrew is switched off in the SDK settings: ") + operation + " skipped.");
  return false;
}

void ByteBrewHelper::Awake() {
  try {
    if (!SwitchOn("Awake")) return;
    auto& instance = Instance();
    // A second helper destroys its whole game object and leaves before touching the shared handle,
    // so the first one keeps its counters and level state.
    if (instance && instance.Get() != this) {
      engine().Destroy(gameObject());
      return;
    }
    instance = this;
    // Under the SDK's object it survives with it; a root object keeps itself alive.
    if (gameObject().parent() == nullptr) engine().DontDestroyOnLoad(gameObject());
    // Gives TimeTakenInSeconds a starting point for a level that ends before any LevelStart was
    // logged.
    LevelStartTime = NowSeconds();
  } catch (const std::exception& e) {
    log(e.what());
  }
}

// If ByteBrew is not ready right after the initialize call, the fetch takes its retry path and
// asks again later.
void ByteBrewHelper::Start() {
  try {
    if (!SwitchOn("Start")) return;
    ByteBrew::InitializeByteBrew();
    fetchByteBrewRemoteConfig();
  } catch (const std::exception& e) {
    log(e.what());
  }
}

// Joins the clock's Unix seconds with the fractional part of the time since startup: unixSeconds
// 1000 and realtimeSinceStartup 12.25 give 1000.25.
double ByteBrewHelper::NowSeconds() {
  const engine::Engine& e = engine::Engine::Current();
  const double real = e.time().realtimeSinceStartup;
  return static_cast<double>(e.Now().unixSeconds) + (real - std::floor(real));
}

double ByteBrewHelper::TimeTakenInSeconds() const {
  return NowSeconds() - LevelStartTime;
}

// More than a query: when ByteBrew is not ready it starts initialization and still answers false.
// The caller drops its current event, and a later one goes through once ByteBrew reports ready.
bool ByteBrewHelper::isByteBrewInitialized() {
  try {
    if (!SwitchOn("isByteBrewInitialized")) return false;
    if (ByteBrew::IsByteBrewInitialized()) return true;
    ByteBrew::InitializeByteBrew();
    return false;
  } catch (const std::exception& e) {
    log(std::string("Error in BB isByteBrewInitialized ") + e.what());
    return false;
  }
}

// Sends without the readiness check that the level, ad and power-up loggers make; only the
// settings switch holds it back.
void ByteBrewHelper::logEvent(const std::string& eventName) {
  try {
    if (!SwitchOn("logEvent")) return;
    ByteBrew::NewCustomEvent(eventName);
  } catch (const std::exception& e) {
    log(std::string("Error in BB logEvent ") + e.what());
  }
}

void ByteBrewHelper::logCustomEvent(const std::string& eventName, const std::string& parameterName,
                                    const std::string& parameterValue) {
  try {
    if (!SwitchOn("logCustomEvent")) return;
    ByteBrew::NewCustomEvent(eventName, {{parameterName, parameterValue}});
  } catch (const std::exception& e) {
    log(std::string("Error in BB logCustomEvent ") + e.what());
  }
}

void ByteBrewHelper::logLevelProgression(LevelStatus status, LevelType type, int level,
                                         LevelFailReason reason) {
  try {
    if (!SwitchOn("logLevelProgression")) return;
    // Stored before the readiness check, so ad and power-up events name the current level even
    // when this event itself is dropped.
    currentLevelNumber = level;
    currentLevelStatus = ToString(status);
    currentLevelType = ToString(type);
    if (!isByteBrewInitialized()) {
      Kavaro::log("ByteBrew has issues cannot log Event logLevelProgression.");
      return;
    }
    const std::string lvl = std::to_string(level);
    const std::string head = currentLevelStatus + " : " + currentLevelType + " : " + lvl;
    // Builds the log text for a finished level, reading the counters when called. With 42.5
    // seconds, two interstitials and one rewarded ad it appends " : 42.5Sec : 2INT : 1RV" to the
    // head.
    auto counts = [&](double taken) {
      return head + " : " + Float(taken) + "Sec : " + std::to_string(totalInterestitialAds) +
             "INT : " + std::to_string(totalRewardedVideoAds) + "RV";
    };
    switch (status) {
      case LevelStatus::LevelStart:
        // Restarts the timer and clears the ad counts before anything is sent, so a ByteBrew call
        // that throws cannot leave the new level with the previous one's figures.
        LevelStartTime = NowSeconds();
        ResetAds();
        ByteBrew::NewCustomEvent(
            "LevelStart",
            {{"LevelNo", lvl}, {"LevelType", currentLevelType}, {"CurrentDay", Day()}});
        ByteBrew::NewProgressionEvent(ByteBrew::ByteBrewProgressionTypes::Started, currentLevelType,
                                      lvl);
        log(head);
        break;
      case LevelStatus::LevelComplete:
      // A skipped level reports the same figures as a completed one, under its own status name,
      // but sends no progression event.
      case LevelStatus::LevelSkip: {
        // Measured once so that the event and the log line show the same time. A start at 1000.25
        // and an end at 1042.75 give "42.5".
        const double taken = TimeTakenInSeconds();
        ByteBrew::NewCustomEvent(currentLevelStatus,
                                 {{"LevelNo", lvl},
                                  {"LevelType", currentLevelType},
                                  {"TimeTaken", Float(taken)},
                                  {"InterWatched", std::to_string(totalInterestitialAds)},
                                  {"RVWatched", std::to_string(totalRewardedVideoAds)},
                                  {"CurrentDay", Day()}});
        if (status == LevelStatus::LevelComplete) {
          ByteBrew::NewProgressionEvent(ByteBrew::ByteBrewProgressionTypes::Completed,
                                        currentLevelType, lvl);
        }
        log(counts(taken));
        break;
      }
      // The only status that uses `reason`; the other cases ignore the argument.
      case LevelStatus::LevelFailed: {
        const double taken = TimeTakenInSeconds();
        ByteBrew::NewCustomEvent("LevelFailed",
                                 {{"LevelNo", lvl},
                                  {"LevelType", currentLevelType},
                                  {"TimeTaken", Float(taken)},
                                  {"InterWatched", std::to_string(totalInterestitialAds)},
                                  {"RVWatched", std::to_string(totalRewardedVideoAds)},
                                  {"FailReason", ToString(reason)},
                                  {"CurrentDay", Day()}});
        ByteBrew::NewProgressionEvent(ByteBrew::ByteBrewProgressionTypes::Failed, currentLevelType,
                                      lvl);
        log(counts(taken) + " : " + ToString(reason));
        break;
      }
    }
  } catch (const std::exception& e) {
    log(std::string("Error in BB LogProgression ") + e.what());
  }
}

// Rewarded videos and rewarded interstitials share one counter, and formats other than these and
// plain interstitials leave both unchanged. The ad loggers call this for paid impressions only, so
// the totals count paid ads, not requests.
void ByteBrewHelper::AdWatched(AdFormats format) {
  try {
    if (format == AdFormats::RewardedVideo || format == AdFormats::RewardedInterestitial) {
      ++totalRewardedVideoAds;
    } else if (format == AdFormats::Interestitial) {
      ++totalInterestitialAds;
    }
  } catch (const std::exception& e) {
    log(std::string("Error in BB AdWatched ") + e.what());
  }
}

void ByteBrewHelper::ResetAds() {
  totalInterestitialAds = totalRewardedVideoAds = 0;
}

// Maps three formats to ByteBrew's ad types; for a format outside them nothing is sent. It has no
// try block of its own and relies on the one in the calling ad logger.
void ByteBrewHelper::TrackAdEvent(AdFormats format, const std::string& placement) {
  if (format == AdFormats::Banner) {
    ByteBrew::TrackAdEvent(ByteBrew::ByteBrewAdTypes::Banner, placement);
  } else if (format == AdFormats::Interestitial) {
    ByteBrew::TrackAdEvent(ByteBrew::ByteBrewAdTypes::Interstitial, placement);
  } else if (format == AdFormats::RewardedVideo) {
    ByteBrew::TrackAdEvent(ByteBrew::ByteBrewAdTypes::Reward, placement);
  }
}

// Needs both the settings switch and FirebaseManager's SendRevDataToBB, then a ready ByteBrew.
// Which parameters go out depends on whether the status comes with ad info.
void ByteBrewHelper::logMaxAdData(AdStatus status, AdFormats format, const std::string& placement,
                                  const std::string& subPlaceholder,
                                  const std::optional<platform::max::AdInfo>& info) {
  try {
    const bool rev = FirebaseManager::Instance().SendRevDataToBB;
    if (!ByteBrewSwitch() || !rev) {
      log(std::string("Cannot Log MaxData to BB Either BB is Disabled ") + Bool(ByteBrewSwitch()) +
          " or Rev Data to BB is Disabled " + Bool(rev));
      return;
    }
    if (!isByteBrewInitialized()) {
      Kavaro::log("ByteBrew has issues cannot log Event logMaxAdData.");
      return;
    }
    const std::string lvl = std::to_string(currentLevelNumber);
    // These statuses are sent whether or not `info` holds a value, so this branch must not read
    // it. Each status beyond them needs the info and is dropped with a log line when it is empty.
    if (status == AdStatus::AdRequest || status == AdStatus::AdFailedToShow ||
        status == AdStatus::AdFailedToShowIsNull) {
      ByteBrew::NewCustomEvent(ToString(status), {{"LevelNo", lvl},
                                                  {"AdPlatform", "Max"},
                                                  {"Currency", "USD"},
                                                  {"LevelType", currentLevelType},
                                                  {"AdFormat", ToString(format)}});
    } else if (!info) {
      log("Critical Issue Found, Max Data is Null and AdStatus is not Requesting. Check "
          "Integration.");
      return;
    } else {
      ByteBrew::NewCustomEvent(ToString(status), {{"Placeholder", placement},
                                                  {"SubPlaceholder", subPlaceholder},
                                                  {"LevelNo", lvl},
                                                  {"AdSource", info->NetworkName},
                                                  {"AdPlatform", "Max"},
                                                  {"AdUnitName", info->AdUnitIdentifier},
                                                  {"Currency", "USD"},
                                                  {"Revenue", Float(info->Revenue)},
                                                  {"LevelType", currentLevelType},
                                                  {"AdFormat", ToString(format)},
                                                  {"CurrentDay", Day()}});
    }
    log("Max Data Log Successful for ByteBrew for AdStatus " + ToString(status) +
        ": Placeholder: " + placement + ": SubPlaceholder: " + subPlaceholder);
    // Counted after the event has gone out: if the send throws, neither the level's ad count nor
    // ByteBrew's ad event is touched.
    if (status == AdStatus::AdPaid && info) {
      AdWatched(format);
      TrackAdEvent(format, placement);
    }
  } catch (const std::exception& e) {
    log(std::string("Error in BB LogMaxData ") + e.what());
  }
}

// Same gates as logMaxAdData, but only a paid impression needs `value`; other statuses go out
// without platform, currency or revenue.
void ByteBrewHelper::logAdmobData(AdStatus status, AdFormats format, const std::string& placement,
                                  const std::string& subPlaceholder,
                                  const std::optional<platform::admob::AdValue>& value) {
  try {
    const bool rev = FirebaseManager::Instance().SendRevDataToBB;
    if (!ByteBrewSwitch() || !rev) {
      log(std::string("Cannot Log AdmobData to BB Either BB is Disabled ") +
          Bool(ByteBrewSwitch()) + " or Rev Data to BB is Disabled " + Bool(rev));
      return;
    }
    if (!isByteBrewInitialized()) {
      Kavaro::log("Bytebrew has issues cannot log Event logAdmobData.");
      return;
    }
    const std::string lvl = std::to_string(currentLevelNumber);
    const std::string success = "Admob Data Log Successful for ByteBrew for AdStatus " +
                                ToString(status) + ": Placeholder: " + placement +
                                ": SubPlaceholder: " + subPlaceholder;
    if (status == AdStatus::AdPaid) {
      // A paid status without a value is dropped here, so it is neither sent nor counted for the
      // level.
      if (!value) return;
      // AdMob gives the amount in millionths, so 12500 is sent as "0.0125". The currency comes
      // from the value itself and is not fixed to USD as in logMaxAdData.
      ByteBrew::NewCustomEvent("AdPaid", {{"Placeholder", placement},
                                          {"SubPlaceholder", subPlaceholder},
                                          {"LevelNo", lvl},
                                          {"AdPlatform", "Admob"},
                                          {"Currency", value->CurrencyCode},
                                          {"Revenue", Float(DollarsFromMicros(value->Value))},
                                          {"LevelType", currentLevelType},
                                          {"AdFormat", ToString(format)},
                                          {"CurrentDay", Day()}});
      log(success);
      AdWatched(format);
      TrackAdEvent(format, placement);
      return;
    }
    ByteBrew::NewCustomEvent(ToString(status), {{"Placeholder", placement},
                                                {"SubPlaceholder", subPlaceholder},
                                                {"LevelNo", lvl},
                                                {"LevelType", currentLevelType},
                                                {"AdFormat", ToString(format)}});
    log(success);
  } catch (const std::exception& e) {
    log(e.what());
  }
}

// `platform` goes into the event as the caller gives it, while `subPlaceholder` appears only in
// the log line. When ByteBrew is not ready the request is dropped without a message of its own.
void ByteBrewHelper::LogAdShowRequestedData(AdFormats format, const std::string& placement,
                                            const std::string& subPlaceholder,
                                            const std::string& platform) {
  try {
    const bool rev = FirebaseManager::Instance().SendRevDataToBB;
    if (!ByteBrewSwitch() || !rev) {
      log(std::string("Cannot Log AdmobData to BB Either BB is Disabled ") +
          Bool(ByteBrewSwitch()) + " or Rev Data to BB is Disabled " + Bool(rev));
      return;
    }
    if (!isByteBrewInitialized()) return;
    ByteBrew::NewCustomEvent("ShowAdRequested", {{"Placeholder", placement},
                                                 {"LevelNo", std::to_string(currentLevelNumber)},
                                                 {"AdPlatform", platform},
                                                 {"LevelType", currentLevelType},
                                                 {"CurrentDay", Day()},
                                                 {"AdFormat", ToString(format)}});
    log("LogShowAdRequestedData Log Successful for ByteBrew for AdStatus ShowAdRequested: "
        "Placeholder: " +
        placement + ": SubPlaceholder: " + subPlaceholder);
  } catch (const std::exception& e) {
    log(std::string("Error in BB LogShowAdRequestedData ") + e.what());
  }
}

// The level fields come from the last logLevelProgression call; before the first one they are -1
// and "Default".
void ByteBrewHelper::logPowerUpUsage(PowerUpNames standard, const std::string& gameName) {
  try {
    if (!SwitchOn("logPowerUpUsage")) return;
    if (!isByteBrewInitialized()) {
      Kavaro::log("Bytebrew has issues cannot log Event PowerUp.");
      return;
    }
    ByteBrew::NewCustomEvent("PowerUpUsed", {{"StandardPowerUpName", ToString(standard)},
                                             {"LevelNo", std::to_string(currentLevelNumber)},
                                             {"LevelType", currentLevelType},
                                             {"GamePowerUpName", gameName},
                                             {"CurrentDay", Day()}});
  } catch (const std::exception& e) {
    log(std::string("Error in BB LogPowerUp ") + e.what());
  }
}

// Replaces any earlier callback. It is looked up when ByteBrew reports its update, so it may be
// set after the fetch began but must be in place by then. While ByteBrew is switched off the
// callback is discarded.
void ByteBrewHelper::setRemoteConfigOnSuccess(std::function<void()> callback) {
  if (!SwitchOn("setRemoteConfigOnSuccess")) return;
  customRemoteValuesMethod = std::move(callback);
}

// Registers for ByteBrew's update once it is ready, otherwise schedules another try. It asks
// ByteBrew directly instead of through isByteBrewInitialized, so retrying does not start
// initialization again.
void ByteBrewHelper::fetchByteBrewRemoteConfig() {
  try {
    if (ByteBrew::IsByteBrewInitialized()) {
      log("Fetching Byte Brew Remote Values");
      ByteBrew::RemoteConfigsUpdated(platform::Callback<>(*this, [this] {
        log("Byte Brew Update Started");
        if (customRemoteValuesMethod) {
          customRemoteValuesMethod();
        } else {
          log("Bytebrew Remote Values are not set.");
        }
        log("Byte Brew Update End");
      }));
      // A retry still waiting would register a second time, so it is cancelled once registration
      // has succeeded.
      if (CR_retryConfig) StopCoroutine(CR_retryConfig);
      CR_retryConfig = {};
      return;
    }
    log("Remote fetch failed. Retrying...");
    const bool online = engine().State<engine::DeviceInfo>().internetReachability !=
                        engine::NetworkReachability::NotReachable;
    // Counter values 0 to 10 pass, which allows eleven retries; this code does not set the counter
    // back. When the device is offline no retry is scheduled and the chain ends until someone
    // calls the fetch again.
    if (online && retryCounter <= 10) {
      ++retryCounter;
      // Keeps at most one retry waiting when the fetch is called again during the pause.
      if (CR_retryConfig) StopCoroutine(CR_retryConfig);
      CR_retryConfig = StartCoroutine(RetryConfig());
    }
  } catch (const std::exception& e) {
    log(std::string("Error in fetchByteBrewRemoteConfig: ") + e.what());
  }
}

engine::Routine ByteBrewHelper::RetryConfig() {
  co_await engine::WaitForSecondsRealtime(3.0);
  // The handle is cleared first because the fetch stops whatever routine it names, which would
  // otherwise be this one while it is still running.
  CR_retryConfig = {};
  fetchByteBrewRemoteConfig();
}

}  // namespace sdk
