#include "platform/ads/ad_network_world.h"

namespace platform {

void AdFormatWorld::Read(const SectionReader& r) {
  r.Read("fill", fill, 0.0, 1.0);
  r.Seconds("loadDelay", loadDelay);
  r.Read("loadError", loadError);
  r.Read("showFails", showFails);
  r.Read("showError", showError);
  r.Seconds("watchSeconds", watchSeconds);
  r.Read("click", click);
  r.Read("revenue", revenue, 0.0, 1000.0);
  r.Read("currency", currency);
  r.Read("adSource", adSource);
}

const AdFormatWorld& AdNetworkWorld::Format(AdFormatKind kind) const {
  static const AdFormatWorld kDefault;
  auto it = formats.find(kind);
  return it == formats.end() ? kDefault : it->second;
}

void AdNetworkWorld::Read(const JsonReader& reader, const JsonReader::Json& section,
                          const std::string& place) {
  const SectionReader r(reader, section, place,
                        {"initialises", "initDelay", "offMainThread", "formats"});
  r.Read("initialises", initialises);
  r.Seconds("initDelay", initDelay);
  r.Read("offMainThread", offMainThread);
  if (!r.Has("formats")) return;
  const auto& j = r.At("formats");
  const std::string formatsPlace = r.Place("formats");
  r.reader().ExpectMap(j, formatsPlace);
  for (std::size_t i = 0; i < kAdFormatKindNames.size(); ++i) {
    const std::string name(kAdFormatKindNames[i]);
    if (!j.contains(name)) continue;
    const auto kind = static_cast<AdFormatKind>(i);
    AdFormatWorld f = Format(kind);
    f.Read(SectionReader(r.reader(), j[name], JsonReader::Key(formatsPlace, name),
                         {"fill", "loadDelay", "loadError", "showFails", "showError",
                          "watchSeconds", "click", "revenue", "currency", "adSource"}));
    formats[kind] = f;
  }
  for (const auto& [name, value] : j.items()) {
    bool known = false;
    for (std::string_view n : kAdFormatKindNames) known = known || n == name;
    if (!known) {
      r.reader().Fail(JsonReader::Key(formatsPlace, name),
                      "unknown ad format (expected appOpen, interstitial, rewarded, "
                      "rewardedInterstitial, banner or mrec)");
    }
  }
}

}  // namespace platform
