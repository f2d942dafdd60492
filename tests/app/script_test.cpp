/*
 * Parses scripts from text and from files, and checks the actions they yield or the exact error.
 * Good scripts are compared field by field, with the source line that each action remembers. Bad
 * ones go through a table whose messages give file, line and column. Parsing works with or without
 * a component registry: with one, arguments take the types of the registered operation, and
 * without one their spelling decides. The registry tests therefore register the test components
 * before they parse.
 */
#include "app/script/script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/script/script_error.h"
#include "app_test_support.h"

namespace {

using app::Script;
using app::ScriptAction;
using app::ScriptError;
using Kind = ScriptAction::Kind;

TEST(Script, ReadsEveryAction) {
  const Script s = Script::Parse(R"(# comment line

at 0 click Canvas/Play   # trailing comment
frame 120 call "Root/Big Button" Widget.Set 3 -2.5 true "a \"b\" \\ c"
launch 2 at 1.5 touch down 0 10 20.5
at 2 touch move 0 11 21
at 2 touch up 0
at 2 touch cancel 1
at 3 axis Horizontal -0.5
at 3 button Fire down
at 3 key Escape up
at 4 focus lost
at 4 focus regained
at 5 connectivity off
at 5 connectivity on
at 6 quit
)",
                                 "s.txt");
  EXPECT_EQ(s.file(), "s.txt");
  const auto& a = s.actions();
  ASSERT_EQ(a.size(), 14u);
  EXPECT_EQ(a[0].kind, Kind::Click);
  EXPECT_EQ(a[0].line, 3);
  EXPECT_EQ(a[0].target, "Canvas/Play");
  // "at" leaves byFrame false and sets the time, while "frame" sets byFrame and the frame number.
  // A line with no launch prefix has no launch number at all, not a default of 1.
  EXPECT_FALSE(a[0].byFrame);
  EXPECT_FALSE(a[0].launch.has_value());

  EXPECT_EQ(a[1].kind, Kind::Call);
  EXPECT_TRUE(a[1].byFrame);
  EXPECT_EQ(a[1].frame, 120);
  // The quotes keep the space inside one word and are not part of the path.
  EXPECT_EQ(a[1].target, "Root/Big Button");
  EXPECT_EQ(a[1].component, "Widget");
  EXPECT_EQ(a[1].operation, "Set");
  ASSERT_EQ(a[1].args.size(), 4u);
  // No registry was passed, so a whole number becomes an integer and a number with a decimal point
  // a float.
  EXPECT_EQ(a[1].args[0].value, engine::Value(3));
  EXPECT_EQ(a[1].args[1].value, engine::Value(-2.5f));
  EXPECT_EQ(a[1].args[2].value, engine::Value(true));
  // Inside quotes a backslash may stand before a quote or another backslash, and the backslash
  // that escapes is dropped from the value.
  EXPECT_EQ(a[1].args[3].value, engine::Value(std::string("a \"b\" \\ c")));

  EXPECT_EQ(a[2].kind, Kind::TouchDown);
  EXPECT_EQ(a[2].launch, 2);
  EXPECT_DOUBLE_EQ(a[2].time, 1.5);
  EXPECT_EQ(a[2].finger, 0);
  EXPECT_FLOAT_EQ(a[2].x, 10.0f);
  EXPECT_FLOAT_EQ(a[2].y, 20.5f);
  EXPECT_EQ(a[3].kind, Kind::TouchMove);
  EXPECT_EQ(a[4].kind, Kind::TouchUp);
  EXPECT_EQ(a[5].kind, Kind::TouchCancel);
  EXPECT_EQ(a[5].finger, 1);
  EXPECT_EQ(a[6].kind, Kind::Axis);
  EXPECT_EQ(a[6].target, "Horizontal");
  EXPECT_FLOAT_EQ(a[6].value, -0.5f);
  EXPECT_EQ(a[7].kind, Kind::Button);
  // One flag serves several actions: down, regained and on set it, while up, lost and off clear
  // it.
  EXPECT_TRUE(a[7].on);
  EXPECT_EQ(a[8].kind, Kind::Key);
  EXPECT_EQ(a[8].key, engine::KeyCode::Escape);
  EXPECT_FALSE(a[8].on);
  EXPECT_EQ(a[9].kind, Kind::Focus);
  EXPECT_FALSE(a[9].on);
  EXPECT_TRUE(a[10].on);
  EXPECT_EQ(a[11].kind, Kind::Connectivity);
  EXPECT_FALSE(a[11].on);
  EXPECT_TRUE(a[12].on);
  EXPECT_EQ(a[13].kind, Kind::Quit);
  EXPECT_EQ(a[13].line, 16);
}

TEST(Script, CallsAreTypedByTheRegisteredOperation) {
  // Has to come before Parse, which looks up LaunchProbe and its operations in the registry.
  apptest::RegisterTestComponents();
  const Script s = Script::Parse(
      "at 1 call Probe LaunchProbe.Scale 2\n"
      "at 1 call Probe LaunchProbe.Hide Canvas/Play\n",
      "s.txt", &engine::Registry::Global());
  ASSERT_EQ(s.actions().size(), 2u);
  // An integer for a float parameter is read as a float.
  EXPECT_EQ(s.actions()[0].args[0].value, engine::Value(2.0f));
  // An object parameter takes a path, looked up when the call is made.
  EXPECT_EQ(s.actions()[1].args[0].objectPath, "Canvas/Play");
}

// A script that must be refused, with the complete text of its error.
struct BadScript {
  std::string text;
  std::string message;
  // GoogleTest calls this to name the parameter in its output. Printing the script shows which row
  // failed.
  friend void PrintTo(const BadScript& b, std::ostream* os) { *os << b.text; }
};

class ScriptErrors : public ::testing::TestWithParam<BadScript> {
 protected:
  // The rows that call LaunchProbe depend on its registration: without it they would fail as an
  // unknown component type before reaching the error they are about.
  void SetUp() override { apptest::RegisterTestComponents(); }
};

// Compares the whole message, so a wrong line or column fails just as a wrong wording does. An
// exception of another type is not caught here and fails the test too.
TEST_P(ScriptErrors, NameLineAndColumn) {
  try {
    Script::Parse(GetParam().text, "play.txt", &engine::Registry::Global());
    FAIL() << "no error for " << GetParam().text;
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// Lines and columns count from 1, and a missing item is placed just past the end: "at 1" has 4
// characters, so its error is at column 5. A leading byte order mark takes up no column. The
// number rows sit just outside their types: 4294967297 is 2^32 + 1 and 9223372036854775808 is
// 2^63, so neither may wrap round to a valid value. The row with a zero byte passes a length,
// because a string made from the plain literal would end at that byte.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    ::testing::Values(
        BadScript{"at 1 quit\nclick Play\n",
                  "play.txt:2:1: expected \"at SECONDS\" or \"frame N\" (optionally after "
                  "\"launch N\"), got \"click\""},
        BadScript{"at soon quit",
                  "play.txt:1:4: expected a time in seconds after \"at\", got "
                  "\"soon\""},
        BadScript{
            "at -1 quit",
            "play.txt:1:4: expected a time in seconds after \"at\" of at least 0, got \"-1\""},
        BadScript{"frame 1.5 quit",
                  "play.txt:1:7: expected a frame number after \"frame\", got \"1.5\""},
        BadScript{"launch 0 at 1 quit",
                  "play.txt:1:8: expected a launch number (1 or more) after \"launch\", got "
                  "\"0\""},
        BadScript{"at 1",
                  "play.txt:1:5: expected an action (click, call, touch, axis, button, "
                  "key, focus, connectivity, quit)"},
        BadScript{"at 1 jump",
                  "play.txt:1:6: expected an action (click, call, touch, axis, "
                  "button, key, focus, connectivity, quit), got \"jump\""},
        BadScript{"at 1 click", "play.txt:1:11: expected the path of the object to click"},
        BadScript{"at 1 quit now", "play.txt:1:11: unexpected \"now\" after the action"},
        BadScript{"at 1 touch press 0",
                  "play.txt:1:12: expected a touch phase "
                  "(down|move|up|cancel), got \"press\""},
        BadScript{"at 1 touch down 0 10", "play.txt:1:21: expected a y position in pixels"},
        BadScript{"at 1 touch down x 1 2", "play.txt:1:17: expected a finger number, got \"x\""},
        BadScript{"at 1 axis Horizontal left",
                  "play.txt:1:22: expected an axis value, got \"left\""},
        BadScript{"at 1 button Fire pressed",
                  "play.txt:1:18: expected the button's state (down|up), got \"pressed\""},
        BadScript{"at 1 key Esc down",
                  "play.txt:1:10: unknown key \"Esc\" (key names are like Escape, Space, A, "
                  "Alpha1, UpArrow, Mouse0)"},
        BadScript{"at 1 focus gone",
                  "play.txt:1:12: expected the focus change (lost|regained), got \"gone\""},
        BadScript{"at 1 connectivity maybe",
                  "play.txt:1:19: expected the connection's state (on|off), got \"maybe\""},
        BadScript{"at 1 click \"Canvas/Play",
                  "play.txt:1:12: quoted text is not closed "
                  "(missing \")"},
        BadScript{"at 1 click \"a\\q\"",
                  "play.txt:1:14: expected \\\" or \\\\ after a backslash in quoted text"},
        BadScript{"at 1 call Probe Add 1",
                  "play.txt:1:17: expected TYPE.OPERATION (e.g. SceneController.NextScene), got "
                  "\"Add\""},
        BadScript{"at 1 call Probe Nothing.Add 1",
                  "play.txt:1:17: unknown component type \"Nothing\""},
        BadScript{"at 1 call Probe LaunchProbe.Jump",
                  "play.txt:1:17: LaunchProbe has no operation \"Jump\" (it has: Add, Next, "
                  "Quit, Unlock, Say, Scale, Hide, Fail, Remember)"},
        BadScript{"at 1 call Probe LaunchProbe.Add",
                  "play.txt:1:32: LaunchProbe.Add takes 1 argument(s), got 0"},
        BadScript{"at 1 call Probe LaunchProbe.Add 1 2",
                  "play.txt:1:35: LaunchProbe.Add takes 1 argument(s)"},
        BadScript{"at 1 call Probe LaunchProbe.Add 1.5",
                  "play.txt:1:33: expected an integer, got \"1.5\""},
        BadScript{"at 1 call Probe LaunchProbe.Say hello",
                  "play.txt:1:33: expected \"quoted text\", got \"hello\""},
        BadScript{
            "at 1 call Probe LaunchProbe.Scale \"2\"",
            "play.txt:1:35: expected a number that fits a 32-bit float, got quoted text \"2\""},
        BadScript{"at 1 call Probe LaunchProbe.Scale 1e300",
                  "play.txt:1:35: expected a number that fits a 32-bit float, got \"1e300\""},
        BadScript{"at 1 call Probe LaunchProbe.Add 4294967297",
                  "play.txt:1:33: expected an integer, got \"4294967297\""},
        BadScript{"at 1 axis Horizontal 1e300",
                  "play.txt:1:22: expected an axis value from -1e+09 to 1e+09, got \"1e300\""},
        BadScript{"frame 9223372036854775808 quit",
                  "play.txt:1:7: expected a frame number after \"frame\", got "
                  "\"9223372036854775808\""},
        BadScript{"at 1 quit\nat 2 click Canvas/\xFF\xFEPlay",
                  "play.txt:2:19: invalid UTF-8: byte \"\\xff\" does not start a character (a "
                  "script is UTF-8 text)"},
        BadScript{std::string("at 1 click Can\0vas", 19),
                  "play.txt:1:15: control character \"\\x00\" is not allowed in a script"},
        BadScript{"\xEF\xBB\xBF"
                  "at 1 jump",
                  "play.txt:1:6: expected an action (click, call, touch, axis, "
                  "button, key, focus, connectivity, quit), got \"jump\""},
        BadScript{"at 1 " + std::string(100, 'j'),
                  "play.txt:1:6: expected an action (click, call, touch, axis, button, key, focus, "
                  "connectivity, quit), got \"" +
                      std::string(60, 'j') + "...\", 100 bytes long"}));

TEST(Script, WithoutARegistryArgumentsAreReadByTheirSpelling) {
  // "A" and "B.C" name nothing that exists, which passes because there is no registry to check
  // them against.
  const Script s = Script::Parse("at 1 call A B.C 1 2.5 false \"t\"", "s.txt");
  const auto& args = s.actions()[0].args;
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[0].value, engine::Value(1));
  EXPECT_EQ(args[1].value, engine::Value(2.5f));
  EXPECT_EQ(args[2].value, engine::Value(false));
  EXPECT_EQ(args[3].value, engine::Value(std::string("t")));
  // A bare word is neither a number, a truth value nor quoted text. With a registry it could be an
  // object's path, but without one nothing says so, and it is refused.
  EXPECT_THROW(Script::Parse("at 1 call A B.C nope", "s.txt"), ScriptError);
}

TEST(Script, LoadSaysWhyAFileCannotBeRead) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("script_load_" + std::to_string(getpid()));
  // A run that was cut short may have left a folder behind under the same process id, and creating
  // the link or the FIFO again would then fail.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder");
  // The link points to itself, so following it never reaches a file.
  std::filesystem::create_symlink(dir / "loop", dir / "loop");
  // An ordinary open of a FIFO for reading waits for a writer. None exists here, so Load has to
  // recognise the file's type without such a wait, or the test would hang.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct Case {
    std::filesystem::path file;
    std::string why;
  };
  // Each reason is a different way for a path not to be a readable script, and none of them may be
  // reported as an empty script or a syntax error.
  for (const Case& c : {Case{"/no/such/script.txt", "no such file"},
                        Case{dir / "folder", "is a folder, not a file"},
                        Case{dir / "fifo", "is not a regular file (a FIFO, socket or device)"},
                        Case{dir / "loop", "is a loop of symbolic links"}}) {
    try {
      Script::Load(c.file);
      // Reached when Load does not throw. It records the failure and lets the loop go on to the
      // other paths.
      ADD_FAILURE() << c.file;
    } catch (const ScriptError& e) {
      // These messages have no line or column, since no text was read: just the path, a colon and
      // the reason.
      EXPECT_EQ(std::string(e.what()), c.file.string() + ": " + c.why);
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(Script, LeadingByteOrderMarkIsNotPartOfTheFirstLine) {
  // The mark is a literal of its own because a hex escape takes in as many hex digits as follow,
  // and the "a" of "at" is one.
  const Script s = Script::Parse(
      "\xEF\xBB\xBF"
      "at 1 quit\n",
      "s.txt");
  // Had the mark been taken as part of the first word, that word would not be "at" and Parse would
  // have thrown.
  ASSERT_EQ(s.actions().size(), 1u);
  EXPECT_EQ(s.actions()[0].kind, app::ScriptAction::Kind::Quit);
}

}  // namespace
