/*
 * Turns a JSON description of a player population into distributions and draws single players from
 * them. Parse first stores a default for each trait and then replaces those the file names, so
 * Draw finds a distribution at each place it asks for. Ranges and names are checked while parsing,
 * which lets the drawing code read values without checks of its own. Each draw opens a stream from
 * the player's seed and the trait's place, so results do not depend on the order of calls.
 */
#include "app/sim/population.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/launch/embedded_files.h"
#include "app/launch/input_error.h"
#include "engine/core/clock.h"
#include "engine/text/shown_text.h"
#include "platform/world/world.h"

namespace app::sim {

namespace {

using Json = nlohmann::json;
using K = CheckedJson;

// Ten minutes, the upper limit for both a player's pause and an ad's load delay.
constexpr double kMaxSeconds = 600.0;

// The numeric traits and their ranges: (place, min, max, whole).
struct NumericTrait {
  const char* place;
  double min, max;
  bool whole;
};
// The order matters: Parse pairs these rows by index with skillDefaults. The table also serves as
// the list of keys the section accepts.
constexpr NumericTrait kSkill[] = {
    {"skill.watchesVideos", 0, 1, false},
    {"skill.pauses", 0, 1, false},
    {"skill.rates", 0, 1, false},
    {"skill.reactionSeconds", 0, 30, false},
    {"skill.pauseSeconds", 0, kMaxSeconds, false},
    {"skill.aimErrorDegrees", 0, 90, false},
};
// Paired by index with habitDefaults in Parse. localHour ends just short of 24 so that a drawn
// hour stays within its own day.
constexpr NumericTrait kHabits[] = {
    {"habits.daysPlayed", 1, 3650, true},   {"habits.launchesPerDay", 1, 48, true},
    {"habits.localHour", 0, 23.999, false}, {"habits.launchMinutes", 0.1, 240, false},
    {"habits.returnChance", 0, 1, false},   {"habits.notificationBoost", 0, 1, false},
};

// The position in the name array is used as the enum value, so the names must stand in the enum's
// order. An unknown name gives nullopt, which callers turn into an error naming the allowed
// formats.
std::optional<platform::AdFormatKind> FormatByName(std::string_view name) {
  for (std::size_t i = 0; i < platform::kAdFormatKindNames.size(); ++i) {
    if (platform::kAdFormatKindNames[i] == name) return static_cast<platform::AdFormatKind>(i);
  }
  return std::nullopt;
}

std::string FormatList() {
  std::string s;
  for (std::string_view n : platform::kAdFormatKindNames)
    s += (s.empty() ? "" : ", ") + std::string(n);
  return s;
}

// Binary mode keeps the bytes as they are on disk, line ends included. A file that cannot be
// opened throws InputError.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputError(file.string() + ": cannot read the file");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Null when the key is absent. The pointer leads into j itself, so it is valid only as long as j
// is.
const Json* Member(const Json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

// Replaces the trait's default with a choice among fixed texts. The check refuses a value that is
// not a string or not among the names, and the error lists the names allowed.
void ReadChoiceTexts(const CheckedJson& in, const Json& j, const std::string& place,
                     std::initializer_list<std::string_view> names,
                     std::map<std::string, Distribution>& traits) {
  traits.insert_or_assign(
      place, Distribution::Choice(in, j, place, [&](const Json& v, const std::string& at) {
        std::string list;
        for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
        // Fail must not return here, as the lines below read v as a string.
        if (!v.is_string()) in.Fail(at, "one of " + list);
        for (std::string_view n : names) {
          if (v.get<std::string>() == n) return;
        }
        in.Fail(at, "one of " + list + ", got " + engine::ShownText(v.get<std::string>()));
      }));
}

// Parse runs this only for its checks and drops the result. Draw later reads the same JSON again,
// relying on the keys and types established here.
DeviceChoice ReadDevice(const CheckedJson& in, const Json& v, const std::string& at) {
  in.ExpectObject(v, at, {"model", "memory", "freeMemory", "screen"});
  DeviceChoice d;
  for (const char* k : {"model", "memory", "freeMemory"}) {
    // Checked before the reads below, because operator[] on a const JSON object must not be given
    // a missing key.
    if (!v.contains(k)) in.Fail(at, fmt::format("the key \"{}\"", k));
  }
  d.model = in.Text(v["model"], K::Key(at, "model"));
  d.memory = in.Integer(v["memory"], K::Key(at, "memory"), 64, 1048576);
  // The memory just read is the upper limit, so it has to be read first: a device with 4096 may
  // have 4096 free but not 4097.
  d.freeMemory = in.Integer(v["freeMemory"], K::Key(at, "freeMemory"), 0, d.memory);
  // The screen and each of its members may be left out; the DeviceChoice defaults then stay in
  // place.
  if (const Json* s = Member(v, "screen")) {
    const std::string sp = K::Key(at, "screen");
    in.ExpectObject(*s, sp, {"width", "height", "dpi"});
    if (s->contains("width")) d.width = in.Integer((*s)["width"], K::Key(sp, "width"), 1, 65536);
    if (s->contains("height"))
      d.height = in.Integer((*s)["height"], K::Key(sp, "height"), 1, 65536);
    if (s->contains("dpi"))
      d.dpi = static_cast<float>(in.Number((*s)["dpi"], K::Key(sp, "dpi"), 1, 10000));
  }
  return d;
}

}  // namespace

Population Population::Load(const std::filesystem::path& file) {
  return Parse(ReadFile(file), file.string());
}

// The built-in population goes through the same parser as a user's file, so it has to meet the
// same rules. Throws InputError if it is not among the embedded files.
Population Population::Default() {
  for (const EmbeddedFile& f : EmbeddedFiles()) {
    if (f.path == std::string_view("population.json")) {
      return Parse(std::string(f.text), "embedded:content/population.json");
    }
  }
  throw InputError("embedded:content: no population.json");
}

Population Population::Parse(const std::string& text, const std::string& file) {
  const CheckedJson in(file, text);
  const Json& root = in.root();
  in.ExpectObject(root, "",
                  {"description", "players", "days", "startDate", "skill", "habits", "consent",
                   "device", "connectivity", "utcOffsetMinutes", "countryTier", "services"});
  Population p;
  p.text_ = text;
  const platform::World& world = platform::World::Default();
  // The install day: the default world's date unless the file names one.
  p.startUnixSeconds = std::floor(world.startUnixSeconds / 86400.0) * 86400.0;
  if (const Json* j = Member(root, "players")) p.players = in.Integer(*j, "players", 0, 10000000);
  if (const Json* j = Member(root, "days")) p.days = in.Integer(*j, "days", 1, 3650);
  if (const Json* j = Member(root, "startDate")) {
    const std::string date = in.Text(*j, "startDate");
    double unix = 0.0;
    // The text is completed to a full time before parsing, "2024-03-05" becoming
    // "2024-03-05T00:00:00Z". The length test refuses short forms and dates that bring a time of
    // their own.
    if (date.size() != 10 || !engine::DateTime::ParseUtc(date + "T00:00:00Z", unix)) {
      in.Fail("startDate", "a date YYYY-MM-DD, got " + engine::ShownText(date));
    }
    p.startUnixSeconds = unix;
  }
  // Checked to be text, then dropped: a description has no effect on the players.
  if (const Json* j = Member(root, "description")) in.Text(*j, "description");

  // Defaults: the default world's player, a player who plays every day of the run once for
  // five minutes at ten in the morning.
  const platform::WorldPlayer& wp = world.player;
  // In the order of kSkill, since the loop below pairs the two by index.
  const double skillDefaults[] = {wp.watchesVideos,   wp.pauses,       wp.rates,
                                  wp.reactionSeconds, wp.pauseSeconds, wp.aimErrorDegrees};
  // In the order of kHabits. 3650 is the largest daysPlayed allowed, and PlayPlayer cuts it down
  // to the run's length.
  const double habitDefaults[] = {3650, 1, 10, 5, 1, 0};
  for (std::size_t i = 0; i < std::size(kSkill); ++i) {
    p.traits_.insert_or_assign(kSkill[i].place, Distribution::Fixed(skillDefaults[i]));
  }
  for (std::size_t i = 0; i < std::size(kHabits); ++i) {
    p.traits_.insert_or_assign(kHabits[i].place, Distribution::Fixed(habitDefaults[i]));
  }
  // Reads one section against its table: the key "pauses" under "skill" is looked up as
  // "skill.pauses", and the row found gives the range and whether the number must be whole.
  auto section = [&](const char* name, const NumericTrait* begin, const NumericTrait* end) {
    const Json* s = Member(root, name);
    if (s == nullptr) return;
    in.ExpectMap(*s, name);
    for (const auto& [key, value] : s->items()) {
      const std::string place = K::Key(name, key);
      const NumericTrait* t = begin;
      while (t != end && place != t->place) ++t;
      if (t == end) {
        std::string list;
        for (const NumericTrait* x = begin; x != end; ++x) {
          // Cuts the section's name and its dot from the place: for "skill" that is 5 + 1
          // characters, so "skill.pauses" is listed as "pauses".
          list += (list.empty() ? "" : ", ") + std::string(x->place + std::strlen(name) + 1);
        }
        in.Fail(place,
                "one of the keys " + list + ", got the unknown key " + engine::ShownText(key),
                true);
      }
      p.traits_.insert_or_assign(place,
                                 Distribution::Number(in, value, place, t->min, t->max, t->whole));
    }
  };
  section("skill", std::begin(kSkill), std::end(kSkill));
  section("habits", std::begin(kHabits), std::end(kHabits));

  // The default is a fixed text from the code, so its check does nothing; a file's own value
  // replaces it below.
  p.traits_.insert_or_assign(
      "consent",
      Distribution::Choice(in, Json("accept"), "consent", [](const Json&, const std::string&) {}));
  if (const Json* j = Member(root, "consent")) {
    ReadChoiceTexts(in, *j, "consent", {"accept", "decline", "error", "noForm"}, p.traits_);
  }
  p.traits_.insert_or_assign("connectivity",
                             Distribution::Choice(in, Json("steady"), "connectivity",
                                                  [](const Json&, const std::string&) {}));
  if (const Json* j = Member(root, "connectivity")) {
    ReadChoiceTexts(in, *j, "connectivity", {"steady", "flaky", "offline"}, p.traits_);
  }
  p.traits_.insert_or_assign("utcOffsetMinutes", Distribution::Fixed(world.utcOffsetMinutes));
  // The range runs from UTC-12 to UTC+14, in minutes.
  if (const Json* j = Member(root, "utcOffsetMinutes")) {
    p.traits_.insert_or_assign("utcOffsetMinutes",
                               Distribution::Number(in, *j, "utcOffsetMinutes", -720, 840, true));
  }
  p.traits_.insert_or_assign("countryTier", Distribution::Fixed(1));
  if (const Json* j = Member(root, "countryTier")) {
    p.traits_.insert_or_assign("countryTier",
                               Distribution::Number(in, *j, "countryTier", 1, 3, true));
  }
  {
    const platform::WorldDevice& d = world.device;
    // The default world's device is put into the shape a file would use, so that it passes the
    // same check and Draw needs only one way of reading a device.
    Json device = {
        {"model", d.model},
        {"memory", d.systemMemorySize},
        {"freeMemory", d.freeMemory},
        {"screen",
         {{"width", d.screen.width}, {"height", d.screen.height}, {"dpi", d.screen.dpi}}}};
    const Json* j = Member(root, "device");
    p.traits_.insert_or_assign(
        "device",
        Distribution::Choice(in, j ? *j : device, "device",
                             [&](const Json& v, const std::string& at) { ReadDevice(in, v, at); }));
  }

  if (const Json* s = Member(root, "services")) {
    in.ExpectObject(*s, "services", {"admob", "max", "revenue", "outages"});
    // n is the position in kNetworkNames and becomes the first half of the key in formats, which
    // LaunchWorld compares with kMax.
    for (int n = 0; n < 2; ++n) {
      const Json* net = Member(*s, kNetworkNames[n]);
      if (net == nullptr) continue;
      const std::string np = K::Key("services", kNetworkNames[n]);
      in.ExpectMap(*net, np);
      for (const auto& [fname, fj] : net->items()) {
        const std::string fp = K::Key(np, fname);
        const auto kind = FormatByName(fname);
        if (!kind)
          in.Fail(fp, "an ad format: " + FormatList() + ", got " + engine::ShownText(fname), true);
        in.ExpectObject(fj, fp, {"fill", "loadDelay"});
        // The entry is created even if the format's object is empty. A fill or load delay that is
        // not given stays unset, and LaunchWorld then keeps the world's own value.
        FormatService& f = p.formats[{n, *kind}];
        if (fj.contains("fill"))
          f.fill = Distribution::Number(in, fj["fill"], K::Key(fp, "fill"), 0, 1);
        if (fj.contains("loadDelay")) {
          f.loadDelay =
              Distribution::Number(in, fj["loadDelay"], K::Key(fp, "loadDelay"), 0, kMaxSeconds);
        }
      }
    }
    if (const Json* rev = Member(*s, "revenue")) {
      const std::string rp = "services.revenue";
      in.ExpectMap(*rev, rp);
      for (const auto& [fname, fj] : rev->items()) {
        const std::string fp = K::Key(rp, fname);
        const auto kind = FormatByName(fname);
        if (!kind)
          in.Fail(fp, "an ad format: " + FormatList() + ", got " + engine::ShownText(fname), true);
        in.ExpectObject(fj, fp, {"tier1", "tier2", "tier3"});
        // "tier1" goes to index 0, which LaunchWorld reaches by taking 1 from the player's tier.
        // Tiers not named stay unset and are skipped there.
        auto& tiers = p.revenue[*kind];
        for (int t = 0; t < 3; ++t) {
          const std::string key = "tier" + std::to_string(t + 1);
          if (fj.contains(key))
            tiers[t] = Distribution::Number(in, fj[key], K::Key(fp, key), 0, 100);
        }
      }
    }
    if (const Json* out = Member(*s, "outages")) {
      const std::string op = "services.outages";
      if (!out->is_array()) in.Fail(op, "an array of {\"network\", \"day\"}");
      for (std::size_t i = 0; i < out->size(); ++i) {
        const std::string ip = K::Index(op, i);
        const Json& o = (*out)[i];
        in.ExpectObject(o, ip, {"network", "day"});
        if (!o.contains("network") || !o.contains("day"))
          in.Fail(ip, "the keys \"network\" and \"day\"");
        const std::string net = in.Text(o["network"], K::Key(ip, "network"));
        // Stays -1 if the name matches neither network, which the test after the loop reports.
        int n = -1;
        for (int k = 0; k < 2; ++k) {
          if (net == kNetworkNames[k]) n = k;
        }
        if (n < 0) in.Fail(K::Key(ip, "network"), "admob or max, got " + engine::ShownText(net));
        // Entries simply add up, so a network that is out on several days is listed once for each
        // day.
        p.outages.emplace_back(n, in.Integer(o["day"], K::Key(ip, "day"), 0, 3650));
      }
    }
  }
  return p;
}

// The same run seed and index give the same traits on each call. Nothing in the population
// changes, so players can be drawn in any order.
PlayerTraits Population::Draw(uint64_t runSeed, int index) const {
  PlayerTraits t;
  t.index = index;
  t.seed = PlayerSeed(runSeed, index);
  // The place serves both as the key of the distribution and as the purpose of the stream, so a
  // change to one trait's distribution leaves the other traits' draws alone.
  auto number = [&](const std::string& place) {
    DrawStream s(t.seed, place);
    return traits_.at(place).Draw(s);
  };
  auto pick = [&](const std::string& place) -> const Json& {
    DrawStream s(t.seed, place);
    return traits_.at(place).Pick(s);
  };
  t.skill.watchesVideos = number("skill.watchesVideos");
  t.skill.pauses = number("skill.pauses");
  t.skill.rates = number("skill.rates");
  t.skill.reactionSeconds = number("skill.reactionSeconds");
  t.skill.pauseSeconds = number("skill.pauseSeconds");
  t.skill.aimErrorDegrees = number("skill.aimErrorDegrees");
  // The cast drops no fraction, as Parse asks for whole numbers here and for the offset and tier
  // below.
  t.daysPlayed = static_cast<int>(number("habits.daysPlayed"));
  t.returnChance = number("habits.returnChance");
  t.notificationBoost = number("habits.notificationBoost");
  t.consent = pick("consent").get<std::string>();
  t.connectivity = pick("connectivity").get<std::string>();
  t.utcOffsetMinutes = static_cast<int>(number("utcOffsetMinutes"));
  t.countryTier = static_cast<int>(number("countryTier"));
  const Json& d = pick("device");
  t.device.model = d["model"].get<std::string>();
  t.device.memory = d["memory"].get<int>();
  t.device.freeMemory = d["freeMemory"].get<int>();
  if (d.contains("screen")) {
    const Json& s = d["screen"];
    if (s.contains("width")) t.device.width = s["width"].get<int>();
    if (s.contains("height")) t.device.height = s["height"].get<int>();
    if (s.contains("dpi")) t.device.dpi = s["dpi"].get<float>();
  }
  return t;
}

// The day is part of the stream, so the count for day 5 is the same whether or not the player came
// on day 4.
int Population::LaunchesOn(const PlayerTraits& p, int day) const {
  DrawStream s(p.seed, "habits.launchesPerDay", static_cast<uint64_t>(day));
  return static_cast<int>(traits_.at("habits.launchesPerDay").Draw(s));
}

// launch is the index of the draw within the day, from 0, not the launch's number in the run.
double Population::LocalHour(const PlayerTraits& p, int day, int launch) const {
  DrawStream s(p.seed, "habits.localHour", static_cast<uint64_t>(day),
               static_cast<uint64_t>(launch));
  return traits_.at("habits.localHour").Draw(s);
}

// Needs the same day and index as LocalHour so that an hour and a length belong together. The
// trait is in minutes, so a draw of 5 gives 300 s.
double Population::LaunchSeconds(const PlayerTraits& p, int day, int launch) const {
  DrawStream s(p.seed, "habits.launchMinutes", static_cast<uint64_t>(day),
               static_cast<uint64_t>(launch));
  return traits_.at("habits.launchMinutes").Draw(s) * 60.0;
}

}  // namespace app::sim
