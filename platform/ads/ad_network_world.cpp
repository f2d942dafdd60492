/*
 * Reads a network's section of a world file into its settings and answers the inventory's
 * questions about them. AdNetworkWorld::Read takes the start-up values and outages first, then
 * hands each described format to AdFormatWorld::Read. Formats the section does not mention keep
 * what they had, and Format falls back to the built-in defaults for those never described.
 */
#include "platform/ads/ad_network_world.h"

namespace platform {

void AdFormatWorld::Read(const SectionReader& r) {
  r.Read("fill", fill, 0.0, 1.0);
  r.Seconds("loadDelay", loadDelay);
  r.Seconds("loadDelayMax", loadDelayMax);
  r.Read("loadError", loadError);
  r.Read("showFails", showFails);
  r.Read("showError", showError);
  r.Seconds("watchSeconds", watchSeconds);
  r.Read("click", click);
  r.Read("watchedToEnd", watchedToEnd, 0.0, 1.0);
  r.Choice("reward", reward, kRewardTimingNames);
  r.Read("revenue", revenue, 0.0, 1000.0);
  r.Read("revenueSpread", revenueSpread, 0.0, 1.0);
  if (r.Has("placementRevenue")) {
    const std::string place = r.Place("placementRevenue");
    r.reader().ExpectMap(r.At("placementRevenue"), place);
    for (const auto& [name, value] : r.At("placementRevenue").items()) {
      // Entries are set one by one over the existing map, so placements the section does not name
      // keep their earlier amounts.
      placementRevenue[name] = r.reader().Number(value, JsonReader::Key(place, name), 0.0, 1000.0);
    }
  }
  r.Read("currency", currency);
  r.Read("adSource", adSource);
}

bool AdNetworkWorld::InOutage(double seconds) const {
  for (const Outage& o : outages) {
    // The start belongs to the outage and the end does not: from 10 to 20 covers 10 but not 20,
    // and equal bounds cover nothing.
    if (seconds >= o.from && seconds < o.to) return true;
  }
  return false;
}

const AdFormatWorld& AdNetworkWorld::Format(AdFormatKind kind) const {
  // Static, so the returned reference stays valid after the call, and looking up an undescribed
  // format adds nothing to the map.
  static const AdFormatWorld kDefault;
  auto it = formats.find(kind);
  return it == formats.end() ? kDefault : it->second;
}

void AdNetworkWorld::Read(const JsonReader& reader, const JsonReader::Json& section,
                          const std::string& place, bool native) {
  const SectionReader r(reader, section, place,
                        {"initialises", "initDelay", "offMainThread", "formats", "outages"});
  r.Read("initialises", initialises);
  r.Seconds("initDelay", initDelay);
  r.Read("offMainThread", offMainThread);
  if (r.Has("outages")) {
    const std::string place = r.Place("outages");
    r.reader().ExpectArray(r.At("outages"), place);
    // A given list replaces the earlier outages as a whole, unlike the formats, which are merged.
    outages.clear();
    std::size_t i = 0;
    for (const auto& o : r.At("outages")) {
      const std::string at = JsonReader::Index(place, i++);
      const SectionReader span(r.reader(), o, at, {"from", "to"});
      Outage out;
      // Both bounds are required because a missing one would otherwise silently count as 0.
      if (!span.Has("from") || !span.Has("to")) r.reader().Fail(at, "an outage needs from and to");
      span.Seconds("from", out.from);
      span.Seconds("to", out.to);
      if (out.to < out.from) r.reader().Fail(JsonReader::Key(at, "to"), "ends before it starts");
      outages.push_back(out);
    }
  }
  if (!r.Has("formats")) return;
  const auto& j = r.At("formats");
  const std::string formatsPlace = r.Place("formats");
  r.reader().ExpectMap(j, formatsPlace);
  if (!native && j.contains("native")) {
    r.reader().Fail(JsonReader::Key(formatsPlace, "native"),
                    "this network serves no native ads (only AdMob does)");
  }
  for (std::size_t i = 0; i < kAdFormatKindNames.size(); ++i) {
    const std::string name(kAdFormatKindNames[i]);
    if (!j.contains(name)) continue;
    const auto kind = static_cast<AdFormatKind>(i);
    // Starts from the format's current values, so a section that gives only some keys changes only
    // those.
    AdFormatWorld f = Format(kind);
    f.Read(SectionReader(r.reader(), j[name], JsonReader::Key(formatsPlace, name),
                         {"fill", "loadDelay", "loadDelayMax", "loadError", "showFails",
                          "showError", "watchSeconds", "click", "watchedToEnd", "reward", "revenue",
                          "revenueSpread", "placementRevenue", "currency", "adSource"}));
    formats[kind] = f;
  }
  // The loop above looks up known names only and would pass over a misspelt format, so the
  // section's own keys are checked here.
  for (const auto& [name, value] : j.items()) {
    bool known = false;
    for (std::string_view n : kAdFormatKindNames) known = known || n == name;
    if (!known) {
      r.reader().Fail(JsonReader::Key(formatsPlace, name),
                      "unknown ad format (expected appOpen, interstitial, rewarded, "
                      "rewardedInterstitial, banner, mrec or native)");
    }
  }
}

}  // namespace platform
