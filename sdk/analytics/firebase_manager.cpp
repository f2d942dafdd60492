/*
 * Sends analytics events to Firebase, passes the simpler ones to ByteBrew as well, reads remote
 * values with fallbacks, and holds the five ad-revenue thresholds parsed from LTVjson.
 * InitializeFirebase loads the local data first and then either starts the remote chain or,
 * without a connection, goes on to the open-ad logic. FetchComplete sets up the SDK and parses the
 * thresholds again. The flag _FirebaseOkToUse guards event sends and remote reads, and a
 * poor-quality device stops events before they reach either service.
 */
#include "sdk/analytics/firebase_manager.h"

#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/json/json_text.h"
#include "engine/prefs/preferences_store.h"
#include "engine/resources/resources.h"
#include "sdk/analytics/bytebrew_helper.h"
#include "sdk/config/placeholder_reader.h"
#include "sdk/kavaro/kavaro.h"
#include "sdk/kavaro/service_settings.h"

namespace sdk {

namespace {

using platform::Param;
namespace fb = platform::firebase;

void Log(const std::string& m) {
  Kavaro::log(m);
}

// Used for log text only; "%g" rounds to six significant digits, while the values sent or returned
// keep their full precision.
std::string Short(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

const char* Bool(bool b) {
  return b ? "True" : "False";
}

Kavaro* Sdk() {
  return Kavaro::Instance().Get();
}

}  // namespace

// The member names must match kMembers in ReadLtv exactly, because a name that is not found there
// simply leaves its threshold as it was.
const char* FirebaseManager::DefaultLtvJson() {
  return R"({"ltvjson":{"AdLTV_OneDay_Top10Percent":0.035131999931763858,"AdLTV_OneDay_Top20Percent":0.013849999872036278,"AdLTV_OneDay_Top30Percent":0.0071549999993294477,"AdLTV_OneDay_Top40Percent":0.0039739999629091471,"AdLTV_OneDay_Top50Percent":0.0024639999028295279}})";
}

FirebaseManager& FirebaseManager::Instance() {
  return engine::Engine::Current().State<FirebaseManager>();
}

// Parses the built-in text at once so that the thresholds are usable before any remote value
// arrives.
FirebaseManager::FirebaseManager() : LTVjson(DefaultLtvJson()) {
  std::string error;
  ParseLtv(LTVjson, error);
}

// Reads the five thresholds without touching the object: the result is a full set, or nullopt with
// the cause in `error`. Members absent from the text take their value from `held`, so a text
// naming only the Top10 member changes that one alone.
std::optional<FirebaseManager::Thresholds> FirebaseManager::ReadLtv(const std::string& text,
                                                                    const Thresholds& held,
                                                                    std::string& error) {
  nlohmann::json j;
  try {
    j = engine::ParseJsonText(text);
  } catch (const engine::JsonTextError& e) {
    error = std::string("does not parse: ") + e.what();
    return std::nullopt;
  }
  // The type checks come before any lookup, so a text that parses as an array or a bare number is
  // reported as an error.
  if (!j.is_object() || !j.contains("ltvjson") || !j["ltvjson"].is_object()) {
    error = "expected an object with an \"ltvjson\" object";
    return std::nullopt;
  }
  // The order fixes the meaning of each index in Thresholds and has to agree with the way ParseLtv
  // packs and unpacks the fields.
  static constexpr std::array<const char*, 5> kMembers = {
      "AdLTV_OneDay_Top10Percent", "AdLTV_OneDay_Top20Percent", "AdLTV_OneDay_Top30Percent",
      "AdLTV_OneDay_Top40Percent", "AdLTV_OneDay_Top50Percent"};
  const auto& d = j["ltvjson"];
  Thresholds out = held;  // an absent member keeps its threshold
  for (std::size_t i = 0; i < kMembers.size(); ++i) {
    auto it = d.find(kMembers[i]);
    if (it == d.end()) continue;
    // One bad member rejects the whole text, including members already read, because `out` is a
    // local copy. Zero is accepted; a negative number, a string or null is not.
    if (!it->is_number() || it->get<double>() < 0.0) {
      error = std::string(kMembers[i]) + ": expected a number of at least 0";
      return std::nullopt;
    }
    // Read as a 32-bit float and widened.
    out[i] = static_cast<double>(static_cast<float>(it->get<double>()));
  }
  return out;
}

// Writes the fields only after the whole text has been accepted, so a failure leaves all five
// thresholds as they were and the cause in `error`.
bool FirebaseManager::ParseLtv(const std::string& text, std::string& error) {
  const Thresholds held = {LtvDay1Top10, LtvDay1Top20, LtvDay1Top30, LtvDay1Top40, LtvDay1Top50};
  const std::optional<Thresholds> t = ReadLtv(text, held, error);
  if (!t) return false;
  LtvDay1Top10 = (*t)[0];
  LtvDay1Top20 = (*t)[1];
  LtvDay1Top30 = (*t)[2];
  LtvDay1Top40 = (*t)[3];
  LtvDay1Top50 = (*t)[4];
  return true;
}

// A parse failure is not logged here; the thresholds just stay. AdsJson becomes empty when there
// is no AdsConfig resource.
void FirebaseManager::setLTVandJsonData() {
  std::string error;
  ParseLtv(LTVjson, error);
  AdsJson = engine::Engine::Current().resources().LoadText("AdsConfig").value_or("");
}

// Unlike setLTVandJsonData it logs why a text was refused, and it leaves AdsJson alone.
void FirebaseManager::loadLTVData() {
  std::string error;
  if (!ParseLtv(LTVjson, error)) {
    Log("LTVjson_Android is not usable, keeping the thresholds: " + error);
  }
}

// Replaces both callbacks. `custom` has to be set before callFirebaseCustomDefaults runs, which is
// where it gets to edit the defaults.
void FirebaseManager::setFirebaseRemoteValuesGameLogicFN(std::function<void(Defaults&)> custom,
                                                         std::function<void()> gameLogic) {
  customRemoteValuesFuntion = std::move(custom);
  setGameLogicRemoteValuesFuntion = std::move(gameLogic);
}

void FirebaseManager::callFirebaseCustomDefaults() {
  // The callback receives the defaults by reference and changes them in place, so it cannot run
  // until they exist.
  if (!defaults) {
    Log("Firebase Default Set Values Funtion is Null, is this intentional?");
    return;
  }
  if (customRemoteValuesFuntion) customRemoteValuesFuntion(*defaults);
  Log("Custom Default Values Set.");
}

void FirebaseManager::InitializeFirebase(bool WasInternetOff) {
  // Done before the connection check so that the thresholds and AdsJson are loaded on the offline
  // path too.
  setLTVandJsonData();
  Kavaro* k = Sdk();
  // Without a connection the remote chain is not started, and Kavaro moves straight to the open-ad
  // logic. Without a Kavaro instance nothing further happens.
  if (k == nullptr || !k->checkForInternetOnly()) {
    if (k != nullptr) k->StartOpenAdLogic("Call from Default");
    return;
  }
  // Started ahead of the remote chain, so the fail-safe is already in place while the chain runs.
  if (canCallStartUpScene) k->StartFirebaseFailSafe(5.0);
  StartRemoteChain(WasInternetOff);
}

// The fetch status is ignored on purpose of the signature: a failed fetch sets up the SDK just as
// a successful one does. The thresholds are read last, from whatever LTVjson holds after that
// setup.
void FirebaseManager::FetchComplete(fb::LastFetchStatus) {
  setUpSDKAfterFBInit();
  loadLTVData();
}

// True only when the quality adjuster is on, the low-memory stop is on and the current quality is
// poor. Each true answer writes a log line, so a blocked event leaves a trace.
bool FirebaseManager::isQualityPoor() {
  const ServiceSettings& s = ServiceSettings::Current();
  const bool poor = s.EnableQualityAdjuster && DisableSDKOnLowMemory &&
                    s.CurrentQuality == ServiceSettings::kPoor;
  if (poor) Log("Device Quality Poor : SDK Working Stopped.");
  return poor;
}

// Compares the session count kept by updateSessionNumber, so that has to run first in a launch.
// With LaunchOpenAdSessionNumber at 3, sessions 1 and 2 get false and session 3 onwards gets true
// if ShowOnLaunch is set. A missing placeholder or Kavaro instance also gives false.
bool FirebaseManager::shouldShowOpenAdsOnStartUpBasedOnSessionNumber() {
  const Placeholder* open =
      PlaceholderReader::Instance().getPlceHolderObj(std::string_view("OpenAds"));
  const Kavaro* k = Sdk();
  if (open != nullptr && k != nullptr &&
      k->SDKsessionNumber >= open->OpenAd.LaunchOpenAdSessionNumber && open->OpenAd.ShowOnLaunch) {
    Log("Session Check Matched for OpenAds. Should Show OpenAds.");
    return true;
  }
  Log("OpenAds are Disabled because of Session Numbers.");
  return false;
}

// Every call adds one, so a second call in the same launch would count as another session. A
// stored 4 becomes 5 in both Kavaro and the preferences; with nothing stored, counting starts from
// Kavaro's current field.
void FirebaseManager::updateSessionNumber() {
  Kavaro* k = Sdk();
  if (k == nullptr) return;
  engine::PreferencesStore& prefs = engine::Engine::Current().prefs();
  k->SDKsessionNumber = prefs.GetInt("SDKsessionNumber", k->SDKsessionNumber) + 1;
  prefs.SetInt("SDKsessionNumber", k->SDKsessionNumber);
  Log("User Session No is " + std::to_string(k->SDKsessionNumber));
}

std::string FirebaseManager::CurrentDay() const {
  const Kavaro* k = Sdk();
  return std::to_string(k != nullptr ? k->UserDayPlayingTheGame : 0);
}

// Does not test _FirebaseOkToUse, so callers must do that first. The counter rises before the call
// and therefore includes sends that throw.
void FirebaseManager::SendToFirebase(const std::string& name, const std::vector<Param>& params) {
  ++firebaseEventsSent;
  fb::FirebaseAnalytics::LogEvent(name, params);
}

// --- generic events

void FirebaseManager::logEvent(const std::string& eventName) {
  if (isQualityPoor() && DisableSDKOnLowMemory) return;
  try {
    // ByteBrew comes before the readiness test, so it gets the event even while Firebase is not
    // ready. The pointer is null when no helper has claimed the instance.
    if (auto* bb = ByteBrewHelper::Instance().Get()) bb->logEvent(eventName);
    if (!_FirebaseOkToUse) {
      Log("[Firebase] Firebase is not ready for analytics logging.");
      return;
    }
    SendToFirebase(eventName, {});
    Log("[Firebase] Event Logged: " + eventName);
  } catch (const std::exception& e) {
    Log("[Error] Exception while logging event '" + eventName + "' to Firebase: " + e.what());
  }
}

void FirebaseManager::logEventWithIntValueParameter(const std::string& eventName,
                                                    const std::string& parameterName,
                                                    int32_t parameterValue) {
  if (isQualityPoor() && DisableSDKOnLowMemory) return;
  try {
    if (auto* bb = ByteBrewHelper::Instance().Get()) {
      bb->logCustomEvent(eventName, parameterName, std::to_string(parameterValue));
    }
    if (!_FirebaseOkToUse) {
      Log("[Firebase] Firebase is not ready for analytics logging.");
      return;
    }
    // With an empty parameter name Firebase gets the bare event, whereas ByteBrew has already been
    // handed the pair unchanged.
    if (parameterName.empty()) {
      SendToFirebase(eventName, {});
      Log("[Firebase] Event Logged (without parameters): " + eventName);
      return;
    }
    SendToFirebase(eventName, {Param::Long(parameterName, parameterValue)});
    Log("[Firebase] Parameterized Event Logged: " + eventName + " | " + parameterName + " = " +
        std::to_string(parameterValue));
  } catch (const std::exception& e) {
    Log("[Error] Exception while logging event '" + eventName +
        "' with int parameter to Firebase: " + e.what());
  }
}

// The ByteBrew call has its own try block, so an exception there does not prevent the Firebase
// send that follows.
void FirebaseManager::LogEventWithStringValueParameter(const std::string& eventName,
                                                       const std::string& parameterName,
                                                       const std::string& parameterValue) {
  if (isQualityPoor() && DisableSDKOnLowMemory) return;
  try {
    if (auto* bb = ByteBrewHelper::Instance().Get()) {
      bb->logCustomEvent(eventName, parameterName, parameterValue);
    }
  } catch (const std::exception& e) {
    Log("[Error] Exception while logging event '" + eventName +
        "' with string parameter to Firebase: " + e.what());
  }
  StringEventToFirebase(eventName, parameterName, parameterValue);
}

// For events that should not reach ByteBrew; the quality check and the Firebase handling match
// LogEventWithStringValueParameter.
void FirebaseManager::LogEventWithStringValueParameterToFirebase(
    const std::string& eventName, const std::string& parameterName,
    const std::string& parameterValue) {
  if (isQualityPoor() && DisableSDKOnLowMemory) return;
  StringEventToFirebase(eventName, parameterName, parameterValue);
}

void FirebaseManager::StringEventToFirebase(const std::string& eventName,
                                            const std::string& parameterName,
                                            const std::string& parameterValue) {
  try {
    if (!_FirebaseOkToUse) {
      Log("[Firebase] Firebase is not ready for analytics logging.");
      return;
    }
    // An empty name or an empty value drops the parameter but still sends the event.
    if (parameterName.empty() || parameterValue.empty()) {
      SendToFirebase(eventName, {});
      Log("[Firebase] Event Logged (without parameters): " + eventName);
      return;
    }
    SendToFirebase(eventName, {Param::String(parameterName, parameterValue)});
    Log("[Firebase] Parameterized Event Logged: " + eventName + " | " + parameterName + " = " +
        parameterValue);
  } catch (const std::exception& e) {
    Log("[Error] Exception while logging event '" + eventName +
        "' with string parameter to Firebase: " + e.what());
  }
}

// Goes to Firebase only. The list is converted in order and sent as one event; an empty list sends
// the event without parameters.
void FirebaseManager::logEventWithParameter(
    const std::string& eventName, const std::vector<std::pair<std::string, ParamValue>>& param) {
  if (isQualityPoor() && DisableSDKOnLowMemory) return;
  try {
    if (!_FirebaseOkToUse) {
      Log("[Firebase] Firebase is not ready for analytics logging.");
      return;
    }
    std::vector<Param> params;
    for (const auto& [key, value] : param) {
      std::string shown;
      if (auto* s = std::get_if<std::string>(&value)) {
        params.push_back(Param::String(key, *s));
        shown = *s;
      } else if (auto* i = std::get_if<int32_t>(&value)) {
        params.push_back(Param::Long(key, *i));
        shown = std::to_string(*i);
      } else if (auto* l = std::get_if<int64_t>(&value)) {
        params.push_back(Param::Long(key, *l));
        shown = std::to_string(*l);
      } else if (auto* f = std::get_if<float>(&value)) {
        // Widening a float to double is exact, so only the text in `shown` is rounded.
        params.push_back(Param::Double(key, static_cast<double>(*f)));
        shown = Short(*f);
      } else if (auto* d = std::get_if<double>(&value)) {
        params.push_back(Param::Double(key, *d));
        shown = Short(*d);
      } else if (auto* b = std::get_if<bool>(&value)) {
        // Sent as the integer 1 or 0, while the log shows "True" or "False".
        params.push_back(Param::Long(key, *b ? 1 : 0));
        shown = Bool(*b);
      } else {
        // Reached by a value that holds none of the types above; it is sent as the text "null" so
        // the key still appears in the event.
        engine::Debug::LogWarning("[FirebaseHelper] Parameter '" + key +
                                  "' has unsupported type: . Converting to string.");
        params.push_back(Param::String(key, "null"));
        shown = "null";
      }
      engine::Debug::Log("AdDurationKey: " + key + ", Value: " + shown);
    }
    SendToFirebase(eventName, params);
    Log("[Firebase] Event Logged: " + eventName);
  } catch (const std::exception& e) {
    Log("[Error] Exception while logging event '" + eventName + "' to Firebase: " + e.what());
  }
}

// --- remote values

int64_t FirebaseManager::GetRemoteLong(const std::string& key, int64_t defaultValue) {
  if (!_FirebaseOkToUse) {
    Log("Firebase not ready. Returning default value for key: " + key);
    return defaultValue;
  }
  try {
    const int64_t v = fb::FirebaseRemoteConfig::GetValue(key).LongValue();
    Log("Retrieved remote value for key: " + key + ". Value: " + std::to_string(v));
    return v;
  } catch (const std::exception& e) {
    Log("[Error] Exception while retrieving remote value for key: " + key +
        ". Returning default value. Exception: " + e.what());
    return defaultValue;
  }
}

// Same fallback rule as GetRemoteLong: a remote false is returned as false even when the default
// is true.
bool FirebaseManager::GetRemoteValueBool(const std::string& key, bool defaultValue) {
  if (!_FirebaseOkToUse) {
    Log("Firebase not ready. Returning default value for key: " + key);
    return defaultValue;
  }
  try {
    const bool v = fb::FirebaseRemoteConfig::GetValue(key).BooleanValue();
    Log("Retrieved remote boolean value for key: " + key + ". Value: " + Bool(v));
    return v;
  } catch (const std::exception& e) {
    Log("[Error] Exception while retrieving remote boolean value for key: " + key +
        ". Returning default value. Exception: " + e.what());
    return defaultValue;
  }
}

// The log line shows the rounded number, but the caller gets the value exactly as read.
double FirebaseManager::GetRemoteValueDouble(const std::string& key, double defaultValue) {
  if (!_FirebaseOkToUse) {
    Log("Firebase not ready. Returning default value for key: " + key);
    return defaultValue;
  }
  try {
    const double v = fb::FirebaseRemoteConfig::GetValue(key).DoubleValue();
    Log("Retrieved remote double value for key: " + key + ". Value: " + Short(v));
    return v;
  } catch (const std::exception& e) {
    Log("[Error] Exception while retrieving remote double value for key: " + key +
        ". Returning default value. Exception: " + e.what());
    return defaultValue;
  }
}

// An empty remote string that reads without an exception is returned as it is and does not select
// the default.
std::string FirebaseManager::GetRemoteValueString(const std::string& key,
                                                  const std::string& defaultValue) {
  if (!_FirebaseOkToUse) {
    Log("Firebase not ready. Returning default value for key: " + key);
    return defaultValue;
  }
  try {
    const std::string v = fb::FirebaseRemoteConfig::GetValue(key).StringValue();
    Log("Retrieved remote string value for key: " + key + ". Value: " + v);
    return v;
  } catch (const std::exception& e) {
    Log("[Error] Exception while retrieving remote string value for key: " + key +
        ". Returning default value. Exception: " + e.what());
    return defaultValue;
  }
}

}  // namespace sdk
