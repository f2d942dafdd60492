/*
 * Turns trace records, one at a time, into sentences for the console. Read chooses a branch by the
 * record's "kind" and keeps state between calls: whether consent and the remote configuration were
 * told, and which full-screen ads were displayed but not yet paid. An ad's placement and a consent
 * outcome without an answer come from the live SDK object instead of the record, so they depend on
 * when Read is called.
 */
#include "app/launch/sdk_story.h"

#include <fmt/format.h>

#include <string_view>

#include "engine/core/engine.h"
#include "sdk/kavaro/kavaro.h"

namespace app {

namespace {

// A missing key and a value that is not a string both give an empty string, so Read can compare
// fields without testing for them first.
std::string Text(const engine::Trace::Fields& r, const char* key) {
  auto it = r.find(key);
  return it != r.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool FullScreen(std::string_view format) {
  return format == "appOpen" || format == "interstitial" || format == "rewarded" ||
         format == "rewardedInterstitial";
}

bool Banner(std::string_view format) {
  return format == "banner" || format == "mrec";
}

// The placement the SDK asked for the format it is showing, read from the SDK itself.
std::string Placement(std::string_view format) {
  // Without a current engine or an SDK object the placement becomes "?", and the ad's line is
  // still told.
  if (engine::Engine::CurrentOrNull() == nullptr) return "?";
  const sdk::Kavaro* k = sdk::Kavaro::Instance().Get();
  if (k == nullptr) return "?";
  if (format == "appOpen") return sdk::ToString(k->Placeholder_OpenAd);
  if (format == "interstitial") return sdk::ToString(k->Placeholder_Inter);
  if (format == "rewarded") return sdk::ToString(k->Placeholder_RV);
  // Read asks for a placement only after FullScreen accepted the format, so what is left here is
  // rewardedInterstitial.
  return sdk::ToString(k->Placeholder_RVInter);
}

// The SDK's log line for a refusal the player notices, told plainly; empty for other lines.
std::string Refusal(std::string_view text) {
  if (text.find("Cannot Show Ads because of time.") != std::string_view::npos) {
    return "interstitial refused: too soon after the last one (ad spacing)";
  }
  if (text.find("Inters Cannot be Shown Due to Session Number.") != std::string_view::npos) {
    // The marker "Number. " is 8 characters long, so a text ending in "Session Number. 3/1" leaves
    // "3/1". Without the trailing space the marker is not found and "?" stands in.
    const std::size_t at = text.find("Number. ");
    return "interstitial refused: session number too low (needed/this: " +
           std::string(at == std::string_view::npos ? "?" : text.substr(at + 8)) + ")";
  }
  if (text.find("No Internet to Show Inter Ads") != std::string_view::npos) {
    return "interstitial refused: no internet connection";
  }
  if (text.find("Admob Inter Ad Failed to Show.") != std::string_view::npos) {
    return "interstitial refused: no ad available";
  }
  return {};
}

}  // namespace

std::vector<std::string> SdkStory::Read(const engine::Trace::Fields& r) {
  const std::string kind = Text(r, "kind");
  std::vector<std::string> lines;
  // Until consent has been told, this looks at the SDK on every record, whatever its kind, because
  // no particular record announces such an ending.
  if (!consentTold_) {
    // Consent that ended without an answer (an error, the fail-safe, no connection) leaves no
    // record of its own: the SDK's outcome says so.
    const sdk::Kavaro* k =
        engine::Engine::CurrentOrNull() != nullptr ? sdk::Kavaro::Instance().Get() : nullptr;
    const std::string* outcome = k != nullptr ? &k->consentOutcome : nullptr;
    // An empty outcome or "not asked" means there is nothing to tell yet. One that starts with
    // "answered" is left to the CanRequestAds record below, which also says what the answer was.
    if (outcome != nullptr && !outcome->empty() && *outcome != "not asked" &&
        !outcome->starts_with("answered")) {
      consentTold_ = true;
      lines.push_back("consent " + *outcome);
    }
  }
  if (kind == "consent") {
    auto result = r.find("result");
    if (!consentTold_ && Text(r, "call") == "CanRequestAds" && result != r.end() &&
        result->is_boolean()) {
      consentTold_ = true;
      lines.push_back(result->get<bool>() ? "consent answered: ads may be requested"
                                          : "consent answered: ads may not be requested");
    }
  } else if (kind == "remote_config") {
    // A failed fetch leaves remoteConfigTold_ alone, so each failure is told, and the first read
    // of AdsConfig afterwards still tells which source the value came from.
    if (Text(r, "answer") == "Fetch" && Text(r, "status") != "Success") {
      lines.push_back("remote configuration not fetched (" + Text(r, "status") +
                      "): the shipped AdsConfig is kept");
    } else if (!remoteConfigTold_ && Text(r, "call") == "GetValue" &&
               Text(r, "key") == "AdsConfig") {
      remoteConfigTold_ = true;
      lines.push_back(Text(r, "source") == "remote"
                          ? "remote configuration taken: AdsConfig from the server"
                          : "remote configuration not taken: AdsConfig from " + Text(r, "source") +
                                ", the shipped one kept");
    }
  } else if (kind == "ad") {
    const std::string format = Text(r, "format");
    const std::string network = Text(r, "network");
    const std::string answer = Text(r, "answer");
    if (FullScreen(format)) {
      if (answer == "displayed") {
        // The line is held back until the revenue is known. The placement is read now, while the
        // ad is being displayed, since the SDK's field may name another ad's placement by the time
        // of the payment.
        shown_[{network, format}] =
            fmt::format("ad shown: {} from {}, placement {}", format, network, Placement(format));
      } else if (answer == "paid") {
        auto it = shown_.find({network, format});
        auto revenue = r.find("revenue");
        const double usd = revenue != r.end() && revenue->is_number() ? revenue->get<double>() : 0;
        // A payment with no displayed ad waiting under the same network and format tells nothing.
        // Erasing the entry keeps a second payment from telling the same ad twice; revenue 0.0021
        // is written "0.002100 USD".
        if (it != shown_.end()) {
          lines.push_back(fmt::format("{}, {:.6f} USD", it->second, usd));
          shown_.erase(it);
        }
      } else if (answer == "showFailed") {
        lines.push_back(
            fmt::format("ad failed to show: {} from {} ({})", format, network, Text(r, "error")));
      }
    } else if (Banner(format)) {
      // Banners are told at once and without revenue, so they never enter shown_.
      if (answer == "displayed") {
        lines.push_back(fmt::format("{} shown from {}", format, network));
      } else if (Text(r, "call") == "destroy" && Text(r, "value") == "created") {
        lines.push_back(fmt::format("{} hidden from {}", format, network));
      }
    }
  } else if (kind == "toast") {
    const std::string text = Text(r, "text");
    lines.push_back(text.find("Not Available") != std::string::npos
                        ? "rewarded video refused: no ad available (toast \"" + text + "\")"
                        : "toast \"" + text + "\"");
  } else if (kind == "log") {
    std::string refusal = Refusal(Text(r, "text"));
    if (!refusal.empty()) lines.push_back(std::move(refusal));
  }
  return lines;
}

}  // namespace app
