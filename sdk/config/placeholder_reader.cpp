/*
 * Keeps one parsed placement document and answers lookups against it. Text comes from the shipped
 * resource or from a remote string; both ways go through ParseRoot, replace root_ after a
 * successful parse, and then let TraverseRoot work out the network flags. The shipped way also
 * applies the settings, while the remote way leaves that to its caller. Lookups hand out pointers
 * into root_, so a caller should not keep one across a later load, which overwrites the document.
 */
#include "sdk/config/placeholder_reader.h"

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "sdk/kavaro/kavaro.h"

namespace sdk {

PlaceholderReader& PlaceholderReader::Instance() {
  return engine::Engine::Current().State<PlaceholderReader>();
}

void PlaceholderReader::getfromFile() {
  const std::optional<std::string> text =
      engine::Engine::Current().resources().LoadText(jsonFileName);
  if (!text) return;  // the shipped resource is missing: nothing is applied
  std::string error;
  std::optional<Root> root = ParseRoot(*text, error);
  if (!root) return;  // the failure text is not shown anywhere
  root_ = std::move(root);
  TraverseRoot(root_);
  ApplySettings(false);
}

bool PlaceholderReader::setRemoteJson(const std::string& text) {
  // A text of 49 bytes or fewer is refused before parsing. Unlike a parse failure, this leaves
  // root_ and the flags as they are and does not read the shipped copy again.
  if (text.size() < 50) {
    Kavaro::log("Failed to Read Placeholder Json from Remote");
    return false;
  }
  std::string error;
  std::optional<Root> root = ParseRoot(text, error);
  if (!root) {
    // The shipped copy is read again, so what the launch started with stays in force.
    Kavaro::log("Unable to Read Remote Json for Placeholders. Trying Local Now. Reason: " + error);
    // This also reruns the traversal and the local settings apply. The result is still false,
    // because it tells whether the remote copy was taken, not whether a document is held.
    getfromFile();
    return false;
  }
  root_ = std::move(root);
  TraverseRoot(root_);
  Kavaro::log("Placeholder Json Read from Remote Successfully");
  return true;
}

const Placeholder* PlaceholderReader::getPlceHolderObj(Placeholders placement) {
  if (!root_) return nullptr;
  const int i = static_cast<int>(placement);
  // The enumeration value doubles as the index into entries, with Shop as the highest one
  // accepted. A value of -1 or Shop + 1 gets entry 0, or null when that entry is absent too.
  if (i < 0 || i > static_cast<int>(Placeholders::Shop)) {
    return root_->entries[0] ? &*root_->entries[0] : nullptr;
  }
  const auto& entry = root_->entries[static_cast<std::size_t>(i)];
  if (!entry) {
    Kavaro::log(
        "There is an issue with yout Ads JSON please verify it if it contains all the "
        "placeholders. Meanwhile returning Default Placeholder: Exception is no entry named " +
        ToString(placement));
    return root_->entries[0] ? &*root_->entries[0] : nullptr;
  }
  return &*entry;
}

const Placeholder* PlaceholderReader::getPlceHolderObj(std::string_view name) const {
  if (!root_) return nullptr;
  std::size_t index = 0;
  // Two names share the banner entry. Unlike the lookup by placement there is no fallback to entry
  // 0: an unknown name or an absent entry gives null.
  if (name == SimpleBannerPlaceHolder || name == MrectPlaceHolder) {
    index = kBannerAdsEntry;
  } else if (name == OpenAdPlaceHolder) {
    index = kOpenAdsEntry;
  } else if (name == RVInterPlaceholder) {
    index = kRVIntersEntry;
  } else if (name == ConfigName) {
    index = kConfigsEntry;
  } else {
    return nullptr;
  }
  const auto& entry = root_->entries[index];
  return entry ? &*entry : nullptr;
}

void PlaceholderReader::TraverseRoot(const std::optional<Root>& root) {
  if (!root) {
    Kavaro::log("Root is null");
    return;
  }
  // The loop below can only raise flags, so they are cleared first; otherwise a network used by
  // the previous document would stay enabled after a replacement.
  isMaxEnabled = isAdmobEnabled = areInterMax = areInterAdmob = areRewardedMax = areRewardedAdmob =
      false;
  for (const auto& entry : root->entries) {
    if (!entry) continue;
    const Placeholder& p = *entry;
    for (const AdType* slot : {&p.OpenAd, &p.Inter, &p.RV, &p.SimpleBanner, &p.MedRect}) {
      if (slot->Network == 1) isMaxEnabled = true;
    }
    // RVInter counts here for network 2, but is left out of the network 1 check above.
    for (const AdType* slot :
         {&p.OpenAd, &p.RVInter, &p.Inter, &p.RV, &p.SimpleBanner, &p.MedRect}) {
      if (slot->Network == 2) isAdmobEnabled = true;
    }
    if (p.Inter.Network == 2) areInterAdmob = true;
    if (p.Inter.Network == 1) {
      areInterMax = true;
      // Failover needs AdMob even if no slot names it: Inter.Network 1 with ShowAdmobOnMaxFailOver
      // set raises areInterMax, areInterAdmob and isAdmobEnabled.
      if (p.Config.ShowAdmobOnMaxFailOver) isAdmobEnabled = areInterAdmob = true;
    }
    if (p.RV.Network == 2 && p.RV.Enabled) areRewardedAdmob = true;
    if (p.RV.Network == 1 && p.RV.Enabled) {
      areRewardedMax = true;
      if (p.Config.ShowAdmobOnMaxFailOver) isAdmobEnabled = areRewardedAdmob = true;
    }
  }
}

}  // namespace sdk
