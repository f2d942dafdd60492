/*
 * Turns the text of a placement configuration into a Root, or refuses it with a reason that names
 * the place. ParseRoot matches the top-level keys to entry names and walks the seven slots of each
 * entry through kSlots. ReadSlot then checks and stores each slot's members by means of the
 * Members table. The first problem ends the parse, so a caller gets either a fully checked Root or
 * none at all.
 */
#include "sdk/config/placeholder.h"

#include <nlohmann/json.hpp>
#include <variant>

#include "engine/json/json_text.h"

namespace sdk {

namespace {

using Json = nlohmann::json;

// Both bounds are inclusive.
struct IntRange {
  int min;
  int max;
};

// Ties a JSON name to the AdType field it fills. The pointer type held in the variant decides
// which JSON type ReadSlot accepts, and the range is used for int fields only.
struct Member {
  std::string_view name;
  std::variant<bool AdType::*, int AdType::*, float AdType::*> field;
  IntRange range{0, 1 << 30};
};

constexpr int kBig = 1 << 30;

// A new AdType field is read from the document only once it has a row here. The array size must
// grow with it, since a size larger than the number of rows would leave entries with an empty name
// and a null field pointer.
const std::array<Member, 40>& Members() {
  static const std::array<Member, 40> kMembers = {{
      {"Enabled", &AdType::Enabled},
      {"Network", &AdType::Network, {0, 2}},
      {"Adaptive", &AdType::Adaptive},
      {"ExpandableBanner", &AdType::ExpandableBanner},
      {"StartFromSession", &AdType::StartFromSession, {0, kBig}},
      {"ShowOnLaunch", &AdType::ShowOnLaunch},
      {"ShowOnResume", &AdType::ShowOnResume},
      {"PreLoadOpenAd", &AdType::PreLoadOpenAd},
      {"ShowInterestitialOnResume", &AdType::ShowInterestitialOnResume},
      {"LaunchOpenAdSessionNumber", &AdType::LaunchOpenAdSessionNumber, {0, kBig}},
      {"ResumeOpenAdSessionNumber", &AdType::ResumeOpenAdSessionNumber, {0, kBig}},
      {"SDKEnableLogs", &AdType::SDKEnableLogs},
      {"SDKDoubleBannerAds", &AdType::SDKDoubleBannerAds},
      {"SDKEnableQualityControl", &AdType::SDKEnableQualityControl},
      {"SDK_adTimerInter", &AdType::SDK_adTimerInter, {0, 86400}},
      {"SDKEnableFirebaseLogs", &AdType::SDKEnableFirebaseLogs},
      {"SDKmaxWaitToShowOpenAd", &AdType::SDKmaxWaitToShowOpenAd, {0, 3600}},
      {"UserReviewLevelNo", &AdType::UserReviewLevelNo, {0, kBig}},
      {"SDKTestMode", &AdType::SDKTestMode},
      {"ShowAdmobOnMaxFailOver", &AdType::ShowAdmobOnMaxFailOver},
      {"SDKEnableNoInternetCheck", &AdType::SDKEnableNoInternetCheck},
      {"SDKEnableInAppReview", &AdType::SDKEnableInAppReview},
      {"ReviewDialogType", &AdType::ReviewDialogType, {0, kBig}},
      {"EnableNativeAds", &AdType::EnableNativeAds},
      {"DisableSDKOnLowMemory", &AdType::DisableSDKOnLowMemory},
      {"SendRevDataToBB", &AdType::SendRevDataToBB},
      {"EnableNativeAdsRevenuePostBack", &AdType::EnableNativeAdsRevenuePostBack},
      {"SamplingEnabled", &AdType::SamplingEnabled},
      {"samplingRate", &AdType::samplingRate},
      {"EnableQualityAdjuster", &AdType::EnableQualityAdjuster},
      {"KeepCheckingQuality", &AdType::KeepCheckingQuality},
      {"ChangeResolution", &AdType::ChangeResolution},
      {"LogAdRequests", &AdType::LogAdRequests},
      {"LogBannerAdData", &AdType::LogBannerAdData},
      {"SDKEnableAdBreak", &AdType::SDKEnableAdBreak},
      {"SDKAdBreakTimer", &AdType::SDKAdBreakTimer, {0, 86400}},
      {"byPassCutomRateUsDialog", &AdType::byPassCutomRateUsDialog},
      {"SDKEnableForceUpdate", &AdType::SDKEnableForceUpdate},
      {"SDKAdsCounterForTracking", &AdType::SDKAdsCounterForTracking, {0, kBig}},
      {"LogAFExtraEvents", &AdType::LogAFExtraEvents},
  }};
  return kMembers;
}

// Every slot listed here is mandatory in each entry, so adding one makes documents without it
// fail. The order is also the order in which the slots are checked.
constexpr std::array<std::pair<std::string_view, AdType Placeholder::*>, 7> kSlots = {{
    {"Inter", &Placeholder::Inter},
    {"RV", &Placeholder::RV},
    {"SimpleBanner", &Placeholder::SimpleBanner},
    {"MedRect", &Placeholder::MedRect},
    {"OpenAd", &Placeholder::OpenAd},
    {"RVInter", &Placeholder::RVInter},
    {"Config", &Placeholder::Config},
}};

// Reads one slot; empty on success, else what is wrong.
std::string ReadSlot(const Json& j, const std::string& place, AdType& out) {
  if (!j.is_object()) return place + ": expected an object";
  for (const Member& m : Members()) {
    auto it = j.find(std::string(m.name));
    // An absent member keeps the default from AdType. A member present as null is not absent: it
    // fails the type check below.
    if (it == j.end()) continue;
    const std::string at = place + "." + std::string(m.name);
    if (auto* b = std::get_if<bool AdType::*>(&m.field)) {
      // Strict on type: 1 or "true" is refused, not converted.
      if (!it->is_boolean()) return at + ": expected true or false";
      out.*(*b) = it->get<bool>();
    } else if (auto* i = std::get_if<int AdType::*>(&m.field)) {
      // A number written with a fraction is refused even if it is whole, so 30 passes and 30.0
      // does not.
      if (!it->is_number_integer()) return at + ": expected a whole number";
      // Read as 64 bits and range-checked before narrowing. Otherwise 4294967297 could be cut down
      // to 1 and pass as a valid network code.
      const auto v = it->get<int64_t>();
      if (v < m.range.min || v > m.range.max) {
        return m.name == "Network"
                   ? at + ": unknown network code " + std::to_string(v) +
                         " (1 AppLovin MAX, 2 AdMob, 0 neither)"
                   : at + ": " + std::to_string(v) + " is out of range (" +
                         std::to_string(m.range.min) + " to " + std::to_string(m.range.max) + ")";
      }
      out.*(*i) = static_cast<int>(v);
    } else if (auto* f = std::get_if<float AdType::*>(&m.field)) {
      if (!it->is_number()) return at + ": expected a number";
      const double v = it->get<double>();
      // Whole 0 and 1 are accepted too, as the check above takes any number. Written as a negated
      // test so that a NaN would also fail.
      if (!(v >= 0.0 && v <= 1.0)) return at + ": expected a number from 0 to 1";
      out.*(*f) = static_cast<float>(v);
    }
  }
  return {};
}

}  // namespace

// Writes error only when it returns none; on success the caller's string is left as it was.
std::optional<Root> ParseRoot(std::string_view text, std::string& error) {
  Json j;
  try {
    j = engine::ParseJsonText(text);
  } catch (const engine::JsonTextError& e) {
    error = std::string("does not parse: ") + e.what();
    return std::nullopt;
  }
  if (!j.is_object()) {
    error = "expected an object of placement entries";
    return std::nullopt;
  }
  Root root;
  bool any = false;
  // Looks up each key's position in kRootEntryNames, which is also its index in Root::entries:
  // "Shop" gives 12. An index left at the array size means that no name matched.
  for (const auto& [key, value] : j.items()) {
    std::size_t index = kRootEntryNames.size();
    for (std::size_t i = 0; i < kRootEntryNames.size(); ++i) {
      if (kRootEntryNames[i] == key) index = i;
    }
    if (index == kRootEntryNames.size()) {
      error = key + ": unknown placement";
      return std::nullopt;
    }
    // A known entry set to null counts as absent. The name check comes first, so an unknown key is
    // refused even when its value is null.
    if (value.is_null()) continue;
    if (!value.is_object()) {
      error = key + ": expected an object";
      return std::nullopt;
    }
    Placeholder p;
    // Name is optional and stays empty when missing, but a Name that is not text, null included,
    // refuses the document.
    if (auto n = value.find("Name"); n != value.end()) {
      if (!n->is_string()) {
        error = key + ".Name: expected a text";
        return std::nullopt;
      }
      p.Name = n->get<std::string>();
    }
    for (const auto& [slot, member] : kSlots) {
      auto s = value.find(std::string(slot));
      const std::string place = key + "." + std::string(slot);
      // A null slot is treated like a missing one, whereas an empty object is accepted and leaves
      // all of the slot's members at their defaults.
      if (s == value.end() || s->is_null()) {
        error = place + ": missing (every entry carries all seven slots)";
        return std::nullopt;
      }
      // The place carries through to the message, for example "Shop.Inter.Network: unknown network
      // code 3".
      if (std::string e = ReadSlot(*s, place, p.*member); !e.empty()) {
        error = e;
        return std::nullopt;
      }
    }
    // Stored only after all seven slots have passed, so no half-read entry reaches the result.
    root.entries[index] = std::move(p);
    any = true;
  }
  // Catches both an empty object and one whose entries are all null, such as a document holding
  // just "Menu": null.
  if (!any) {
    error = "no placement entries";
    return std::nullopt;
  }
  return root;
}

}  // namespace sdk
