/*
 * Builds a World by laying the keys of a JSON text over an existing one. Load reads a file and
 * hands its text to Parse, which overlays it on Default; Default itself is the embedded text
 * overlaid on the struct's initial values. Overlay refuses unknown keys first, then passes each
 * part to its reader, and the registered sections to their own Read. Readers write only the keys
 * that are present, so a short file changes just what it names. Bad input ends in an exception
 * that carries the file name and the place, and no partly read World is returned.
 */
#include "platform/world/world.h"

#include <array>
#include <limits>
#include <sstream>
#include <type_traits>
#include <vector>

#include "engine/text/input_file.h"
#include "platform/core/data_error.h"
#include "platform/core/json_reader.h"
#include "platform/core/services.h"
#include "platform/world/default_world.h"
#include "platform/world/world_time.h"

namespace platform {

// A World is plain data: sections are compared by their own defaulted comparisons.
static_assert(std::is_aggregate_v<World>);

namespace {

// A launch that installs no World plays the default one.
const bool kDefaultForServices = (Services::SetDefaultWorld(&World::Default), true);

using Json = nlohmann::json;

// The index of a name equals the enumerator's value, which lets the readers cast the index
// returned by Choice straight back to the enum. This needs enumerators numbered 0 to N-1.
template <class E, std::size_t N>
std::array<std::string_view, N> EnumNames() {
  std::array<std::string_view, N> names;
  for (std::size_t i = 0; i < N; ++i) names[i] = engine::ToString(static_cast<E>(i));
  return names;
}

void ReadScreen(const JsonReader& r, const Json& j, const std::string& place, WorldScreen& s) {
  r.ExpectObject(j, place, {"width", "height", "dpi", "refreshRate"});
  // Indexing a const nlohmann::json object with a missing key is undefined behaviour, so
  // contains() has to come before each lookup here and in the other readers. It is also what lets
  // an absent key keep its inherited value.
  if (j.contains("width"))
    s.width = r.Integer(j["width"], JsonReader::Key(place, "width"), 1, 100000);
  if (j.contains("height")) {
    s.height = r.Integer(j["height"], JsonReader::Key(place, "height"), 1, 100000);
  }
  if (j.contains("dpi")) {
    s.dpi = static_cast<float>(r.Number(j["dpi"], JsonReader::Key(place, "dpi"), 1.0, 10000.0));
  }
  if (j.contains("refreshRate")) {
    s.refreshRate = r.Integer(j["refreshRate"], JsonReader::Key(place, "refreshRate"), 1, 1000);
  }
}

void ReadDevice(const JsonReader& r, const Json& j, const std::string& place, WorldDevice& d) {
  r.ExpectObject(j, place,
                 {"platform", "model", "operatingSystem", "uniqueIdentifier", "systemMemorySize",
                  "freeMemory", "graphicsMemorySize", "processorCount", "batteryLevel",
                  "batteryStatus", "orientation", "screen"});
  auto at = [&](std::string_view key) { return JsonReader::Key(place, key); };
  if (j.contains("platform")) {
    static const auto names = EnumNames<engine::RuntimePlatform, 8>();
    d.platform =
        static_cast<engine::RuntimePlatform>(r.Choice(j["platform"], at("platform"), names));
  }
  if (j.contains("model")) d.model = r.Text(j["model"], at("model"));
  if (j.contains("operatingSystem")) {
    d.operatingSystem = r.Text(j["operatingSystem"], at("operatingSystem"));
  }
  if (j.contains("uniqueIdentifier")) {
    d.uniqueIdentifier = r.Text(j["uniqueIdentifier"], at("uniqueIdentifier"));
  }
  constexpr int kMaxMemory = 1 << 24;  // MB
  if (j.contains("systemMemorySize")) {
    d.systemMemorySize = r.Integer(j["systemMemorySize"], at("systemMemorySize"), 0, kMaxMemory);
  }
  if (j.contains("freeMemory")) {
    d.freeMemory = r.Integer(j["freeMemory"], at("freeMemory"), 0, kMaxMemory);
  }
  if (j.contains("graphicsMemorySize")) {
    d.graphicsMemorySize =
        r.Integer(j["graphicsMemorySize"], at("graphicsMemorySize"), 0, kMaxMemory);
  }
  if (j.contains("processorCount")) {
    d.processorCount = r.Integer(j["processorCount"], at("processorCount"), 1, 1024);
  }
  if (j.contains("batteryLevel")) {
    d.batteryLevel = static_cast<float>(r.Number(j["batteryLevel"], at("batteryLevel"), 0.0, 1.0));
  }
  if (j.contains("batteryStatus")) {
    static const auto names = EnumNames<engine::BatteryStatus, 5>();
    d.batteryStatus = static_cast<engine::BatteryStatus>(
        r.Choice(j["batteryStatus"], at("batteryStatus"), names));
  }
  if (j.contains("orientation")) {
    static const auto names = EnumNames<engine::ScreenOrientation, 5>();
    d.orientation = static_cast<engine::ScreenOrientation>(
        r.Choice(j["orientation"], at("orientation"), names));
  }
  if (j.contains("screen")) ReadScreen(r, j["screen"], at("screen"), d.screen);
  // Compares the merged values, so it must follow both reads. With an inherited freeMemory of
  // 3072, a file that only lowers systemMemorySize to 2048 fails here, and the error names
  // freeMemory even though the file does not contain it.
  if (d.freeMemory > d.systemMemorySize) {
    r.Fail(at("freeMemory"),
           "is more than systemMemorySize (" + std::to_string(d.systemMemorySize) + " MB)");
  }
}

// Returns a complete new schedule, so a file's connectivity replaces the inherited one and is not
// merged with it step by step. An empty array gives a schedule without steps, which means wifi
// throughout.
ConnectivitySchedule ReadConnectivity(const JsonReader& r, const Json& j,
                                      const std::string& place) {
  r.ExpectArray(j, place);
  static constexpr std::array<std::string_view, 3> names = {"wifi", "carrier", "none"};
  std::vector<ConnectivitySchedule::Step> steps;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string p = JsonReader::Index(place, i);
    r.ExpectObject(j[i], p, {"at", "reachability"});
    if (!j[i].contains("at")) r.Fail(p, "a step needs \"at\" (seconds since launch)");
    if (!j[i].contains("reachability")) {
      r.Fail(p, "a step needs \"reachability\" (\"wifi\", \"carrier\" or \"none\")");
    }
    ConnectivitySchedule::Step s;
    // No upper limit: a step later than the end of the launch is valid and is simply not reached.
    s.at = r.Number(j[i]["at"], JsonReader::Key(p, "at"), 0.0,
                    std::numeric_limits<double>::infinity());
    // Equal times pass. Checking here, before the schedule's constructor makes its own check, lets
    // the error point to the exact element. Each earlier element has added one step, so a
    // non-empty list also guarantees that j[i - 1] exists.
    if (!steps.empty() && s.at < steps.back().at) {
      r.Fail(JsonReader::Key(p, "at"), "earlier than the step before (" + j[i - 1]["at"].dump() +
                                           "); steps go in time order");
    }
    const std::size_t k = r.Choice(j[i]["reachability"], JsonReader::Key(p, "reachability"), names);
    // The dereference depends on ReachabilityFromName knowing every spelling in names; a name
    // added to that array must be added there too.
    s.reachability = *ReachabilityFromName(names[k]);
    steps.push_back(s);
  }
  return ConnectivitySchedule(std::move(steps));
}

// The World's own keys; after "player" come the registered sections' keys, by rank.
constexpr std::array<std::string_view, 7> kBaseKeys = {
    "description",      "device",   "connectivity",       "start",
    "utcOffsetMinutes", "timeZone", "daysBetweenLaunches"};

}  // namespace

// Works on its own copy, taken by value, so an exception halfway through leaves the caller's World
// as it was.
World World::Overlay(World w, std::string_view text, const std::string& fileName) {
  const JsonReader r(fileName);
  const Json j = r.Parse(text);
  r.ExpectMap(j, "");
  const std::vector<WorldSectionKind>& kinds = WorldSectionKinds();
  // All keys are checked before any is applied, so that a misspelt key is reported instead of
  // silently leaving a default in place. The accepted keys are the base keys, "player" and the
  // registered sections, and the message lists them in that order.
  for (const auto& [key, value] : j.items()) {
    bool known = key == "player";
    std::string list;
    for (std::string_view k : kBaseKeys) {
      known = known || k == key;
      list += (list.empty() ? "" : ", ") + std::string(k);
    }
    list += ", player";
    for (const WorldSectionKind& k : kinds) {
      known = known || k.key == key;
      list += ", " + std::string(k.key);
    }
    if (!known) r.Fail(JsonReader::Key("", key), "unknown key (expected one of: " + list + ")");
  }
  if (j.contains("player")) ReadWorldPlayer(r, j["player"], "player", w.player);
  // Index i means the same kind in both lists, because WorldSections creates its sections in the
  // order of WorldSectionKinds().
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const std::string key(kinds[i].key);
    if (j.contains(key)) w.sections.at(i).Read(r, j[key], key);
  }
  // Read only to check that it is text; the value is not kept in the World.
  if (j.contains("description")) r.Text(j["description"], "description");
  if (j.contains("device")) ReadDevice(r, j["device"], "device", w.device);
  if (j.contains("connectivity"))
    w.connectivity = ReadConnectivity(r, j["connectivity"], "connectivity");
  if (j.contains("start")) {
    const std::string start = r.Text(j["start"], "start");
    const std::optional<double> unix = ParseStartInstant(start);
    // The dereference further down relies on Fail throwing, as it does for the time zone below.
    if (!unix) {
      r.Fail("start",
             "expected a date and time with its zone, like \"2027-01-15T09:30:00Z\" or "
             "\"2027-01-15T10:30:00+01:00\" (years 0001 to 9999, zones -12:00 to +14:00), got " +
                 JsonReader::Shown(start));
    }
    w.startUnixSeconds = *unix;
  }
  // Both keys write the same field, so one would silently override the other. Only this file's
  // keys count: a file may give "timeZone" over a base whose offset came from "utcOffsetMinutes".
  if (j.contains("utcOffsetMinutes") && j.contains("timeZone")) {
    r.Fail("timeZone", "give either \"timeZone\" or \"utcOffsetMinutes\", not both");
  }
  if (j.contains("utcOffsetMinutes")) {
    w.utcOffsetMinutes = r.Integer(j["utcOffsetMinutes"], "utcOffsetMinutes", kMinUtcOffsetMinutes,
                                   kMaxUtcOffsetMinutes);
  }
  if (j.contains("timeZone")) {
    const std::string zone = r.Text(j["timeZone"], "timeZone");
    const std::optional<int> offset = ParseUtcOffset(zone);
    if (!offset) {
      r.Fail("timeZone",
             "expected an offset from UTC like \"+01:00\" or \"-05:30\" (-12:00 to "
             "+14:00), got " +
                 JsonReader::Shown(zone));
    }
    w.utcOffsetMinutes = *offset;
  }
  if (j.contains("daysBetweenLaunches")) {
    w.daysBetweenLaunches = r.Number(j["daysBetweenLaunches"], "daysBetweenLaunches", 0.0, 3650.0);
  }
  // Names the last text applied, so a World parsed from a file no longer shows the embedded
  // default as its origin.
  w.origin.file = fileName;
  return w;
}

World World::Parse(std::string_view text, const std::string& fileName) {
  return Overlay(Default(), text, fileName);
}

World World::Load(const std::filesystem::path& file) {
  std::string text;
  try {
    text = engine::ReadInputFile(file);
  } catch (const engine::InputFileError& e) {
    // Turns a read failure into the same exception type as a bad key, so callers handle one kind
    // of error. The place is empty because the failure concerns the file as a whole.
    throw DataError(file.string(), "", e.what());
  }
  return Parse(text, file.string());
}

// Built on the first call and shared afterwards. That first call also creates a World, which lists
// the section kinds and closes registration, so it must come after all sections have registered.
// This is why the static initialiser above hands over the function's address and does not call it.
const World& World::Default() {
  // Starts from World{} and not through Parse, which would call Default() again while this static
  // is still being initialised.
  static const World world = Overlay(World{}, DefaultWorldText(), "embedded:content/world.json");
  return world;
}

}  // namespace platform
