/*
 * Checks that World text becomes the right device, connectivity, clock and timeline values, and
 * that bad text is refused with an exact message. Good input is parsed and then compared field by
 * field or with a changed copy of the default World. Bad input goes through one parameterised test
 * fed by a table of text and message pairs, with separate tests for a few faults of encoding,
 * nesting and loading. The tests share no state, but many messages list the known keys, so a
 * change to the keys or to the wording shows up here.
 */
#include "platform/world/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/data_error.h"
#include "platform/world/device_timeline.h"

namespace {

using engine::NetworkReachability;
using platform::DataError;
using platform::World;

// The default World must equal what the content directory's world.json parses to, so the two
// cannot drift apart unnoticed. The literal values further down also pin what that file says, and
// editing it means updating them.
TEST(World, DefaultIsTheEmbeddedContentFile) {
  // The directory comes from a macro set by the build, so the test does not depend on the folder
  // it is run from.
  std::ifstream in(std::filesystem::path(ONSLAUGHT_CONTENT_DIR) / "world.json");
  ASSERT_TRUE(in);
  // Stream buffer iterators copy every character, white space included, and the empty braces make
  // the end iterator.
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  const World& d = World::Default();
  EXPECT_EQ(d, World::Parse(text, "world.json"));
  // The two Worlds compared equal above although this one was not parsed under this name: the
  // origin takes no part in the comparison.
  EXPECT_EQ(d.origin, "embedded:content/world.json");
  EXPECT_EQ(d.device.platform, engine::RuntimePlatform::Android);
  ASSERT_EQ(d.connectivity.steps().size(), 1u);
  // A million seconds is far beyond the single step, which shows that the last step stays in force
  // without an end.
  EXPECT_EQ(d.connectivity.At(1e6), NetworkReachability::ReachableViaLocalAreaNetwork);
  // Zero seconds after launch gives the start instant itself, written in the World's own zone,
  // here one hour ahead of UTC.
  EXPECT_EQ(d.Clock().Now(0.0).ToIso(), "2027-01-15T10:30:00+01:00");
}

// Sets one key of device, one key of the nested screen and the zone, so that defaults must survive
// at every level and not only at the top.
TEST(World, KeysLeftOutKeepTheDefaults) {
  const World w = World::Parse(R"({"device": {"freeMemory": 512, "screen": {"dpi": 300}},
                                   "timeZone": "-05:30"})",
                               "one-knob.json");
  // The expected World is a copy of the default with just the three given values changed, so any
  // other difference makes the comparison fail.
  World expected = World::Default();
  expected.device.freeMemory = 512;
  expected.device.screen.dpi = 300.0f;
  // The sign covers hours and minutes alike: -(5 * 60 + 30) = -330, not -300 + 30 = -270.
  expected.utcOffsetMinutes = -330;
  EXPECT_EQ(w, expected);
  // The origin is the name handed to Parse, kept so that a World can be traced back to its source.
  EXPECT_EQ(w.origin, "one-knob.json");
}

// Device values are given here for each field the checks below read, so a key wired to the wrong
// field shows up as a wrong value.
TEST(World, ReadsEveryField) {
  const World w = World::Parse(R"({
    "device": {"platform": "IPhonePlayer", "model": "M", "operatingSystem": "OS",
               "uniqueIdentifier": "id", "systemMemorySize": 2048, "freeMemory": 100,
               "graphicsMemorySize": 64, "processorCount": 2, "batteryLevel": 0.25,
               "batteryStatus": "Charging", "orientation": "Portrait",
               "screen": {"width": 720, "height": 1280, "dpi": 160, "refreshRate": 90}},
    "connectivity": [{"at": 0, "reachability": "carrier"}, {"at": 5.5, "reachability": "none"}],
    "start": "2026-12-31T23:00:00+02:00", "utcOffsetMinutes": 120})",
                               "w.json");
  EXPECT_EQ(w.device.platform, engine::RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(w.device.model, "M");
  EXPECT_EQ(w.device.operatingSystem, "OS");
  EXPECT_EQ(w.device.uniqueIdentifier, "id");
  EXPECT_EQ(w.device.systemMemorySize, 2048);
  EXPECT_EQ(w.device.freeMemory, 100);
  EXPECT_EQ(w.device.graphicsMemorySize, 64);
  EXPECT_EQ(w.device.processorCount, 2);
  EXPECT_FLOAT_EQ(w.device.batteryLevel, 0.25f);
  EXPECT_EQ(w.device.batteryStatus, engine::BatteryStatus::Charging);
  EXPECT_EQ(w.device.orientation, engine::ScreenOrientation::Portrait);
  // The braces fill the fields in order: width, height, dpi, refresh rate.
  EXPECT_EQ(w.device.screen, (platform::WorldScreen{720, 1280, 160.0f, 90}));
  // A step holds until the next one begins, and it begins exactly at its time: 5.4 still gives the
  // step from 0, while 5.5 already gives the second.
  EXPECT_EQ(w.connectivity.At(5.4), NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(w.connectivity.At(5.5), NetworkReachability::NotReachable);
  // The start is an instant; its offset does not set the time zone.
  EXPECT_EQ(w.Clock().UtcNow(0.0).ToIso(), "2026-12-31T21:00:00+00:00");
  // 21:00 UTC plus the 120 minutes from utcOffsetMinutes gives 23:00 in local time.
  EXPECT_EQ(w.Clock().Now(0.0).ToIso(), "2026-12-31T23:00:00+02:00");
}

// A schedule need not begin at 0. Until its first step the phone counts as being on Wi-Fi, so with
// one step at 10 the time 9.9 is Wi-Fi and 10.0 is offline.
TEST(World, ScheduleBeforeTheFirstStepIsWifi) {
  const World w =
      World::Parse(R"({"connectivity": [{"at": 10, "reachability": "none"}]})", "w.json");
  EXPECT_EQ(w.connectivity.At(9.9), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(w.connectivity.At(10.0), NetworkReachability::NotReachable);
  // An empty list is valid and leaves the same Wi-Fi answer for the whole run.
  const World empty = World::Parse(R"({"connectivity": []})", "w.json");
  EXPECT_EQ(empty.connectivity.At(0.0), NetworkReachability::ReachableViaLocalAreaNetwork);
}

// One row of the error table: the text to parse and the full message it must raise.
struct BadWorld {
  std::string text;  // may hold NUL bytes
  std::string message;
  // GoogleTest finds this by argument lookup and uses it to print a failing row as its World text.
  // As a friend defined in the class it needs no declaration elsewhere.
  friend void PrintTo(const BadWorld& b, std::ostream* os) { *os << b.text; }
};

// Each table row becomes a test of its own, so one bad message does not hide the others.
class WorldErrors : public ::testing::TestWithParam<BadWorld> {};

// Parsing must throw a DataError, and the message must match to the last character, including the
// path to the key, such as connectivity[2].at with its index counted from 0.
TEST_P(WorldErrors, NameTheFileAndPlace) {
  try {
    World::Parse(GetParam().text, "world.json");
    FAIL() << "no error for " << GetParam().text;
  } catch (const DataError& e) {
    // Both sides are compared as text. A plain comparison of char pointers would compare
    // addresses.
    EXPECT_EQ(std::string(e.what()), GetParam().message);
    // The file is also carried on its own, so a caller need not cut it out of the message.
    EXPECT_EQ(e.file(), "world.json");
  }
}

// Some rows pin an order of checks. 4294967297 is 2^32 + 1 and would become a valid 1 if narrowed
// to 32 bits before the range check. 2^63 still gets the range message, while 2^64 fits no 64-bit
// integer and gets the plain one. The raw NUL row passes its length, 15 + 1 + 14 = 30, because a
// string built from a char pointer would stop at the NUL. Odd keys are quoted and escaped, and
// long ones cut to 60 bytes. A new top-level key must be added to the lists in these messages.
INSTANTIATE_TEST_SUITE_P(
    Table, WorldErrors,
    ::testing::Values(
        BadWorld{R"([1])", "world.json: expected an object"},
        BadWorld{"{\n  \"device\": {,\n}",
                 "world.json: line 2 column 14: syntax error while parsing object key - "
                 "unexpected ','; expected string literal"},
        BadWorld{"{\n  \"device\": {\"batteryLevel\": 1e400}}",
                 "world.json: line 2 column 30: number 1e400 is out of range"},
        BadWorld{R"({"weather": 1})",
                 "world.json: weather: unknown key (expected one of: description, device, "
                 "connectivity, start, utcOffsetMinutes, timeZone, daysBetweenLaunches, player, "
                 "consent, firebase, remoteConfig, appsflyer, bytebrew, admob, max, android, "
                 "deviceTimeline, review, update, notifications)"},
        BadWorld{R"({"deviceTimeline": [{"at": 5, "freeMemory": -200}]})",
                 "world.json: deviceTimeline[0].freeMemory: expected an integer from 0 to "
                 "16777216"},
        BadWorld{R"({"deviceTimeline": [{"at": 5, "batteryLevel": 1.2}]})",
                 "world.json: deviceTimeline[0].batteryLevel: expected a number from 0 to 1"},
        BadWorld{R"({"deviceTimeline": [{"at": 0, "frameTime": 0.03}, {"at": 9, "frameTime": 0}]})",
                 "world.json: deviceTimeline[1].frameTime: expected a number from 0.0001 to 1"},
        // The same bounds as --frame-time: below the floor the clock would not move.
        BadWorld{R"({"deviceTimeline": [{"at": 0, "frameTime": 1e-300}]})",
                 "world.json: deviceTimeline[0].frameTime: expected a number from 0.0001 to 1"},
        BadWorld{R"({"deviceTimeline": [{"at": 0, "frameTime": 5}]})",
                 "world.json: deviceTimeline[0].frameTime: expected a number from 0.0001 to 1"},
        BadWorld{std::string("{\"consent\": {}}\0{\"weather\": 1}", 30),
                 "world.json: line 1 column 16: a NUL byte (\\x00) is not allowed in a JSON text"},
        BadWorld{"{\"a\\u001b[2Jb\": 1}",
                 "world.json: \"a\\x1b[2Jb\": unknown key (expected one of: description, device, "
                 "connectivity, start, utcOffsetMinutes, timeZone, daysBetweenLaunches, player, "
                 "consent, firebase, remoteConfig, appsflyer, bytebrew, admob, max, android, "
                 "deviceTimeline, review, update, notifications)"},
        BadWorld{"{\"a\\u0000b\": 1}",
                 "world.json: \"a\\x00b\": unknown key (expected one of: description, device, "
                 "connectivity, start, utcOffsetMinutes, timeZone, daysBetweenLaunches, player, "
                 "consent, firebase, remoteConfig, appsflyer, bytebrew, admob, max, android, "
                 "deviceTimeline, review, update, notifications)"},
        BadWorld{"{\"" + std::string(100, 'k') + "\": 1}",
                 "world.json: \"" + std::string(60, 'k') +
                     "...\", 100 bytes long: unknown key (expected one of: description, device, "
                     "connectivity, start, utcOffsetMinutes, timeZone, daysBetweenLaunches, "
                     "player, consent, firebase, remoteConfig, appsflyer, bytebrew, admob, max, "
                     "android, deviceTimeline, review, update, notifications)"},
        BadWorld{R"({"max": {"formats": {"native": {"fill": 1}}}})",
                 "world.json: max.formats.native: this network serves no native ads (only AdMob "
                 "does)"},
        BadWorld{R"({"deviceTimeline": [{"at": 9}, {"at": 3}]})",
                 "world.json: deviceTimeline[1].at: earlier than the step before; steps go in "
                 "time order"},
        BadWorld{R"({"deviceTimeline": [{"freeMemory": 100}]})",
                 "world.json: deviceTimeline[0]: a step needs \"at\" (seconds)"},
        BadWorld{R"({"review": {"launch": "crash"}})",
                 "world.json: review.launch: \"crash\" is not one of: success, never, "
                 "PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow, InvalidRequest"},
        BadWorld{R"({"update": {"priority": 9}})",
                 "world.json: update.priority: expected an integer from 0 to 5"},
        BadWorld{R"({"notifications": {"permission": "maybe"}})",
                 "world.json: notifications.permission: unknown value \"maybe\" (expected one "
                 "of \"allow\", \"deny\", \"never\")"},
        BadWorld{R"({"daysBetweenLaunches": -1})",
                 "world.json: daysBetweenLaunches: expected a number from 0 to 3650"},
        BadWorld{R"({"device": {"colour": "red"}})",
                 "world.json: device.colour: unknown key (expected one of: platform, model, "
                 "operatingSystem, uniqueIdentifier, systemMemorySize, freeMemory, "
                 "graphicsMemorySize, processorCount, batteryLevel, batteryStatus, orientation, "
                 "screen)"},
        BadWorld{R"({"device": {"platform": "Symbian"}})",
                 "world.json: device.platform: unknown value \"Symbian\" (expected one of "
                 "\"Android\", \"IPhonePlayer\", \"LinuxPlayer\", \"WindowsPlayer\", "
                 "\"OSXPlayer\", \"WindowsEditor\", \"OSXEditor\", \"LinuxEditor\")"},
        BadWorld{R"({"device": {"batteryLevel": 1.5}})",
                 "world.json: device.batteryLevel: expected a number from 0 to 1"},
        BadWorld{R"({"device": {"batteryStatus": 3}})",
                 "world.json: device.batteryStatus: expected one of \"Unknown\", \"Charging\", "
                 "\"Discharging\", \"NotCharging\", \"Full\""},
        BadWorld{R"({"device": {"systemMemorySize": 1024.5}})",
                 "world.json: device.systemMemorySize: expected an integer"},
        BadWorld{R"({"device": {"systemMemorySize": 1024, "freeMemory": 2048}})",
                 "world.json: device.freeMemory: is more than systemMemorySize (1024 MB)"},
        BadWorld{R"({"device": {"screen": {"width": 0}}})",
                 "world.json: device.screen.width: expected an integer from 1 to 100000"},
        BadWorld{R"({"device": {"orientation": "Sideways"}})",
                 "world.json: device.orientation: unknown value \"Sideways\" (expected one of "
                 "\"Portrait\", \"PortraitUpsideDown\", \"LandscapeLeft\", \"LandscapeRight\", "
                 "\"AutoRotation\")"},
        BadWorld{R"({"connectivity": {"at": 0}})", "world.json: connectivity: expected an array"},
        BadWorld{R"({"connectivity": [{"at": 0, "reachability": "wifi"},
                                      {"at": 1, "reachability": "none"},
                                      {"at": "soon", "reachability": "wifi"}]})",
                 "world.json: connectivity[2].at: expected a number"},
        BadWorld{R"({"connectivity": [{"at": -1, "reachability": "wifi"}]})",
                 "world.json: connectivity[0].at: expected a number of at least 0"},
        BadWorld{R"({"connectivity": [{"at": 5, "reachability": "wifi"},
                                      {"at": 2, "reachability": "none"}]})",
                 "world.json: connectivity[1].at: earlier than the step before (5); steps go "
                 "in time order"},
        BadWorld{R"({"connectivity": [{"at": 1, "reachability": "5g"}]})",
                 "world.json: connectivity[0].reachability: unknown value \"5g\" (expected one "
                 "of \"wifi\", \"carrier\", \"none\")"},
        BadWorld{R"({"connectivity": [{"reachability": "none"}]})",
                 "world.json: connectivity[0]: a step needs \"at\" (seconds since launch)"},
        BadWorld{R"({"connectivity": [{"at": 1, "reachability": "none", "why": 1}]})",
                 "world.json: connectivity[0].why: unknown key (expected one of: at, "
                 "reachability)"},
        BadWorld{R"({"start": "15 January 2027"})",
                 "world.json: start: expected a date and time with its zone, like "
                 "\"2027-01-15T09:30:00Z\" or \"2027-01-15T10:30:00+01:00\" (years 0001 to 9999, "
                 "zones -12:00 to +14:00), got \"15 January 2027\""},
        BadWorld{R"({"start": "2027-01-15T09:30:00+99:99"})",
                 "world.json: start: expected a date and time with its zone, like "
                 "\"2027-01-15T09:30:00Z\" or \"2027-01-15T10:30:00+01:00\" (years 0001 to 9999, "
                 "zones -12:00 to +14:00), got \"2027-01-15T09:30:00+99:99\""},
        BadWorld{R"({"start": "2027-01-15T09:30:00"})",
                 "world.json: start: expected a date and time with its zone, like "
                 "\"2027-01-15T09:30:00Z\" or \"2027-01-15T10:30:00+01:00\" (years 0001 to 9999, "
                 "zones -12:00 to +14:00), got \"2027-01-15T09:30:00\""},
        BadWorld{R"({"start": "2027-1-15T09:30:00Z"})",
                 "world.json: start: expected a date and time with its zone, like "
                 "\"2027-01-15T09:30:00Z\" or \"2027-01-15T10:30:00+01:00\" (years 0001 to 9999, "
                 "zones -12:00 to +14:00), got \"2027-1-15T09:30:00Z\""},
        BadWorld{R"({"start": "0000-01-15T09:30:00Z"})",
                 "world.json: start: expected a date and time with its zone, like "
                 "\"2027-01-15T09:30:00Z\" or \"2027-01-15T10:30:00+01:00\" (years 0001 to 9999, "
                 "zones -12:00 to +14:00), got \"0000-01-15T09:30:00Z\""},
        BadWorld{R"({"start": "2027-02-30T09:30:00Z"})",
                 "world.json: start: expected a date and time with its zone, like "
                 "\"2027-01-15T09:30:00Z\" or \"2027-01-15T10:30:00+01:00\" (years 0001 to 9999, "
                 "zones -12:00 to +14:00), got \"2027-02-30T09:30:00Z\""},
        BadWorld{R"({"start": "2027-01-15T24:00:00Z"})",
                 "world.json: start: expected a date and time with its zone, like "
                 "\"2027-01-15T09:30:00Z\" or \"2027-01-15T10:30:00+01:00\" (years 0001 to 9999, "
                 "zones -12:00 to +14:00), got \"2027-01-15T24:00:00Z\""},
        BadWorld{R"({"start": "2027-01-15T09:30:60Z"})",
                 "world.json: start: expected a date and time with its zone, like "
                 "\"2027-01-15T09:30:00Z\" or \"2027-01-15T10:30:00+01:00\" (years 0001 to 9999, "
                 "zones -12:00 to +14:00), got \"2027-01-15T09:30:60Z\""},
        BadWorld{R"({"start": "2027-01-15T09:30:00+14:30"})",
                 "world.json: start: expected a date and time with its zone, like "
                 "\"2027-01-15T09:30:00Z\" or \"2027-01-15T10:30:00+01:00\" (years 0001 to 9999, "
                 "zones -12:00 to +14:00), got \"2027-01-15T09:30:00+14:30\""},
        BadWorld{R"({"start": "-001-01-15T09:30:00Z"})",
                 "world.json: start: expected a date and time with its zone, like "
                 "\"2027-01-15T09:30:00Z\" or \"2027-01-15T10:30:00+01:00\" (years 0001 to 9999, "
                 "zones -12:00 to +14:00), got \"-001-01-15T09:30:00Z\""},
        BadWorld{R"({"utcOffsetMinutes": 9223372036854775808})",
                 "world.json: utcOffsetMinutes: expected an integer from -720 to 840"},
        BadWorld{R"({"utcOffsetMinutes": 18446744073709551616})",
                 "world.json: utcOffsetMinutes: expected an integer"},
        BadWorld{R"({"device": {"processorCount": 4294967297}})",
                 "world.json: device.processorCount: expected an integer from 1 to 1024"},
        BadWorld{"{\"timeZone\": \"+01:00\",\n \"device\": {}, \"timeZone\": \"Z\"}",
                 "world.json: line 2 column 16: key \"timeZone\" is given twice in one object"},
        BadWorld{"{\"device\": {\"col\\u0000our\": 1}}",
                 "world.json: device.\"col\\x00our\": unknown key (expected one of: platform, "
                 "model, operatingSystem, uniqueIdentifier, systemMemorySize, freeMemory, "
                 "graphicsMemorySize, processorCount, batteryLevel, batteryStatus, orientation, "
                 "screen)"},
        BadWorld{R"({"device": {"model": "a", "screen": {"dpi": 1, "dpi": 2}}})",
                 "world.json: line 1 column 48: key \"dpi\" is given twice in one object"},
        BadWorld{"{\"device\": {\"platform\": \"And\\u0000roid\"}}",
                 "world.json: device.platform: unknown value \"And\\x00roid\" (expected one of "
                 "\"Android\", \"IPhonePlayer\", \"LinuxPlayer\", \"WindowsPlayer\", "
                 "\"OSXPlayer\", \"WindowsEditor\", \"OSXEditor\", \"LinuxEditor\")"},
        BadWorld{R"({"utcOffsetMinutes": 60, "timeZone": "+01:00"})",
                 "world.json: timeZone: give either \"timeZone\" or \"utcOffsetMinutes\", not "
                 "both"},
        BadWorld{R"({"timeZone": "CET"})",
                 "world.json: timeZone: expected an offset from UTC like \"+01:00\" or "
                 "\"-05:30\" (-12:00 to +14:00), got \"CET\""},
        BadWorld{R"({"utcOffsetMinutes": 900})",
                 "world.json: utcOffsetMinutes: expected an integer from -720 to 840"}));

// The start is stored as seconds since 1970 in UTC, so texts that name the same moment in
// different zones must give the same number.
TEST(World, StartInstantsWithTheirZones) {
  struct Case {
    const char* start;
    double unix;
  };
  // The first three are one instant: 10:30 at +01:00 and 04:00 at -05:30 are both 09:30 UTC. The
  // fourth is a leap day at the westernmost zone allowed, noon UTC. The last is the earliest year
  // allowed, which gives a negative number.
  for (const Case& c :
       {Case{"2027-01-15T09:30:00Z", 1800005400.0}, Case{"2027-01-15T10:30:00+01:00", 1800005400.0},
        Case{"2027-01-15T04:00:00-05:30", 1800005400.0},
        Case{"2028-02-29T00:00:00-12:00", 1835438400.0},
        Case{"0001-01-01T00:00:00Z", -62135596800.0}}) {
    // The raw string ends with the opening quote of the value, and the last piece closes the quote
    // and the object.
    const World w = World::Parse(std::string(R"({"start": ")") + c.start + "\"}", "w.json");
    // Exact comparison works because whole seconds of this size are held by a double without
    // rounding.
    EXPECT_EQ(w.startUnixSeconds, c.unix) << c.start;
  }
}

// The three bytes EF BB BF are the UTF-8 byte order mark that some editors put before the text.
// They must neither fail the parse nor change what is read.
TEST(World, LeadingByteOrderMarkIsSkipped) {
  const World w = World::Parse("\xEF\xBB\xBF{\"utcOffsetMinutes\": -300}", "w.json");
  EXPECT_EQ(w.utcOffsetMinutes, -300);
  try {
    World::Parse("\xEF\xBB\xBF{\n\"utcOffsetMinutes\": }", "w.json");
    FAIL() << "no error";
  } catch (const DataError& e) {
    // The mark takes no column.
    EXPECT_EQ(std::string(e.what()).substr(0, 26), "w.json: line 2 column 21: ") << e.what();
  }
}

// The text is well formed, with as many closing brackets as opening ones, so depth is the only
// reason left to refuse it.
TEST(World, DeepNestingIsAnError) {
  // 300 nested arrays: the '[' opening level 257 is the 256th, after 16 bytes of object.
  const std::string text =
      R"({"description": )" + std::string(300, '[') + std::string(300, ']') + "}";
  try {
    World::Parse(text, "world.json");
    FAIL() << "no error for deep nesting";
  } catch (const DataError& e) {
    // The outer object is level 1 and the first bracket level 2, so the 256th bracket opens level
    // 257. It stands at column 16 + 256 = 272, and the error points there rather than at the
    // innermost bracket.
    EXPECT_EQ(std::string(e.what()), "world.json: line 1 column " + std::to_string(16 + 256) +
                                         ": nested deeper than 256 levels");
  }
}

// Load takes a path where Parse takes text. A missing file must raise the same DataError as bad
// content, so callers have one kind of error to catch.
TEST(World, LoadNamesAMissingFile) {
  const std::string path = ::testing::TempDir() + "/no-such-world.json";
  try {
    World::Load(path);
    FAIL();
  } catch (const DataError& e) {
    // The message begins with the path exactly as it was given, so the same string serves for both
    // the call and the check.
    EXPECT_EQ(std::string(e.what()), path + ": no such file");
  }
}

}  // namespace

// Standing outside the unnamed namespace, this test can still say World, since names from an
// unnamed namespace are visible in the scope around it.
TEST(World, ReadsThePhonesTimeline) {
  const World w = World::Parse(R"({
    "daysBetweenLaunches": 1.5,
    "deviceTimeline": [{"at": 2, "freeMemory": 400, "frameTime": 0.05, "orientation": "Portrait"},
                       {"at": 9, "lowMemoryWarning": true, "batteryStatus": "Charging"}]})",
                               "w.json");
  // Launches may be a fraction of a day apart: 1.5 is 36 hours.
  EXPECT_DOUBLE_EQ(w.daysBetweenLaunches, 1.5);
  // The size is asserted, not just expected, because the lines below index both steps.
  ASSERT_EQ(w.Section<platform::DeviceTimeline>().steps.size(), 2u);
  const auto& first = w.Section<platform::DeviceTimeline>().steps[0];
  EXPECT_EQ(first.freeMemory, 400);
  EXPECT_EQ(first.frameTime, 0.05);
  EXPECT_EQ(first.orientation, engine::ScreenOrientation::Portrait);
  // A key left out of a step stays empty instead of taking a default, so a step that does not
  // mention the battery can be told from one that sets it to 0.
  EXPECT_FALSE(first.batteryLevel.has_value());
  EXPECT_TRUE(w.Section<platform::DeviceTimeline>().steps[1].lowMemoryWarning);
  EXPECT_EQ(w.Section<platform::DeviceTimeline>().steps[1].batteryStatus,
            engine::BatteryStatus::Charging);
}
