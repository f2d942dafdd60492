/*
 * Feeds broken sets of files to the content loader and checks that each one ends in a ContentError
 * naming the file, the place in it and the cause. Broken scenes are rows of a table run through
 * one parameterized test; nesting depth, NUL bytes and the build list have tests of their own. A
 * set maps paths to texts, and the directory name given to FromFiles comes back in front of the
 * path in the error. Component types are registered before loading, because the checks of
 * components and their fields depend on them.
 */
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

using namespace enginetest;

namespace {

struct BadCase {
  // Becomes the test's name, so two labels must still differ once their spaces are replaced by
  // underscores.
  const char* label;
  const char* scene;
  const char* place;  // expected in the message, after the file name
  // Only a part of the message: the text around it may change without breaking the case.
  const char* what;
};

class ContentErrorTest : public ::testing::TestWithParam<BadCase> {
 protected:
  // Without the registered types, a case about a bad field would stop earlier, at an unknown
  // component type.
  void SetUp() override { RegisterTestComponents(); }
};

TEST_P(ContentErrorTest, NamesTheFileAndThePlace) {
  const BadCase& c = GetParam();
  try {
    // The valid scene beside the broken one shows that the error picks out the file at fault.
    engine::Content::FromFiles(SceneFiles({{"ok", R"({"name": "Ok"})"}, {"bad", c.scene}}), "dir");
    // Reached only when loading threw nothing.
    FAIL() << "no error for " << c.label;
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.file(), "dir/scenes/bad.json") << c.label;
    EXPECT_EQ(e.place(), c.place) << c.label << ": " << e.what();
    EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
  }
}

// The form of the place tells how far the text got. Faults in the JSON itself give line and
// column: 1e999 is beyond even a double and is reported at its first digit, column 41. Faults in
// well-formed JSON give the path of the element: 1e39 fits a double but not a float, so it is
// reported at objects[0].position. The integers sit just past a limit: layer 4294967297 is 2^32 +
// 1 and would pass as layer 1 if it were cut to 32 bits before the range check, and -2147483649 is
// one below the smallest 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentErrorTest,
    ::testing::Values(
        BadCase{"syntax", "{\"name\": \"Bad\",\n \"objects\": [}", "line 2 column 14",
                "syntax error"},
        BadCase{
            "number out of range",
            "{\"name\": \"Bad\",\n \"objects\": [{\"name\": \"X\", \"position\": [1e999, 0, 0]}]}",
            "line 2 column 41", "number 1e999 is out of range"},
        BadCase{"unknown type",
                R"({"name": "B", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
                "objects[0].components[0].type", "unknown component type \"Nope\""},
        BadCase{
            "unknown field",
            R"({"name": "B", "objects": [{"name": "X", "components": [{"type": "Probe", "pingz": 1}]}]})",
            "objects[0].components[0].pingz", "has no field"},
        BadCase{
            "wrong type",
            R"({"name": "B", "objects": [{"name": "X", "components": [{"type": "Probe", "pings": "two"}]}]})",
            "objects[0].components[0].pings", "expected an integer"},
        BadCase{
            "dangling path",
            R"({"name": "B", "objects": [{"name": "X", "children": [{"name": "Y", "components": [{"type": "Probe", "other": "X/Z"}]}]}]})",
            "objects[0].children[0].components[0].other", "no object at path \"X/Z\""},
        BadCase{"float out of range",
                R"({"name": "B", "objects": [{"name": "X", "position": [0, 1e39, 0]}]})",
                "objects[0].position", "number out of range"},
        BadCase{
            "float field out of range",
            R"({"name": "B", "objects": [{"name": "X", "components": [{"type": "Probe", "speed": -3.5e38}]}]})",
            "objects[0].components[0].speed", "number out of range"},
        BadCase{"object without name", R"({"name": "B", "objects": [{"components": []}]})",
                "objects[0]", "needs a non-empty \"name\""},
        BadCase{"layer beyond 32 bits",
                R"({"name": "B", "objects": [{"name": "X", "layer": 4294967297}]})",
                "objects[0].layer", "expected an integer 0..31"},
        BadCase{
            "integer field of 2 to the 63",
            R"({"name": "B", "objects": [{"name": "X", "components": [{"type": "Probe", "pings": 9223372036854775808}]}]})",
            "objects[0].components[0].pings", "integer out of range"},
        BadCase{
            "integer field beyond 32 bits",
            R"({"name": "B", "objects": [{"name": "X", "components": [{"type": "Probe", "pings": -2147483649}]}]})",
            "objects[0].components[0].pings", "integer out of range (-2147483648 to 2147483647)"},
        BadCase{
            "integer binding argument beyond 32 bits",
            R"({"name": "B", "objects": [{"name": "X", "components": [{"type": "Animator"}, {"type": "Button", "onClick": [{"target": ".", "component": "Animator", "op": "SetInteger", "args": ["n", 4294967297]}]}]}]})",
            "objects[0].components[1].onClick",
            "argument 1 of SetInteger must be an integer that fits 32 bits"},
        BadCase{
            "float binding argument beyond a float",
            R"({"name": "B", "objects": [{"name": "X", "components": [{"type": "Animator"}, {"type": "Button", "onClick": [{"target": ".", "component": "Animator", "op": "SetFloat", "args": ["f", 1e300]}]}]}]})",
            "objects[0].components[1].onClick",
            "argument 1 of SetFloat must be a number that fits a 32-bit float"},
        BadCase{"duplicate key",
                "{\"name\": \"B\",\n \"objects\": [{\"name\": \"X\", \"name\": \"Y\"}]}",
                "line 2 column 28", "key \"name\" is given twice in one object"},
        BadCase{"unknown object key", R"({"name": "B", "objects": [{"name": "X", "colour": 1}]})",
                "objects[0]", "unknown key \"colour\""}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "wrong type" becomes
      // "wrong_type".
      std::string n = info.param.label;
      for (char& ch : n) {
        // The cast matters where char is signed: isalnum is undefined for negative values other
        // than EOF.
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

TEST(ContentJsonTest, DeepNestingIsAnErrorNotACrash) {
  RegisterTestComponents();
  // Objects nested 100000 deep: reading them recursively would exhaust the stack.
  constexpr int kDepth = 100000;
  std::string scene = R"({"name":"S","objects":[)";
  for (int i = 0; i < kDepth; ++i) scene += R"({"name":"A","children":[)";
  // Closes all that was opened, so depth is the only fault in the text.
  for (int i = 0; i < kDepth; ++i) scene += "]}";
  scene += "]}";
  try {
    engine::Content::FromFiles(SceneFiles({{"deep", scene}}), "dir");
    FAIL() << "no error for deep nesting";
  } catch (const engine::ContentError& e) {
    // The scene's own brace and array are levels 1 and 2, and object n opens levels 2n + 1 and 2n
    // + 2. Object 128 therefore opens level 257, the first one beyond the limit, at column 3072.
    EXPECT_EQ(e.file(), "dir/scenes/deep.json");
    // Level 257 is the '{' of the 128th object: 23 bytes of scene, then 24 per object.
    EXPECT_EQ(e.place(), "line 1 column " + std::to_string(1 + 23 + 24 * 127)) << e.what();
    EXPECT_NE(std::string(e.what()).find("nested deeper than 256 levels"), std::string::npos)
        << e.what();
  }
}

// A NUL byte would end the text early for some readers and hide what follows it: in a scene, a
// template or a text resource it is an error at its line and column.
TEST(ContentTextTest, NulByteAnywhereIsAnErrorAtItsPlace) {
  RegisterTestComponents();
  struct NulCase {
    std::string file;
    std::string text;
    std::string place;
  };
  // The lengths are passed because a string built from a bare literal would end at its first NUL.
  // The three cases put the byte after a complete JSON document, inside a JSON string and in plain
  // text that is not JSON at all.
  const std::vector<NulCase> cases = {
      {"scenes/ok.json", std::string("{\"name\": \"Ok\"}\n\0{}", 18), "line 2 column 1"},
      {"scenes/ok.json", std::string("{\"name\": \"O\0k\"}", 15), "line 1 column 12"},
      {"text/Note.txt", std::string("first line\nsecond\0 line", 23), "line 2 column 7"},
  };
  for (const NulCase& c : cases) {
    // Built anew for each case, so the broken text of one case can't cause the error of the next.
    engine::Content::Files files = SceneFiles({{"ok", R"({"name": "Ok"})"}});
    // Replaces the valid scene in the first two cases and adds a file in the third.
    files[c.file] = c.text;
    try {
      engine::Content::FromFiles(files, "dir");
      // Unlike FAIL, this doesn't return, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.file;
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.file(), "dir/" + c.file);
      EXPECT_EQ(e.place(), c.place) << e.what();
      // The doubled backslash looks for the four visible characters \x00 in the message, not for a
      // raw NUL.
      EXPECT_NE(std::string(e.what()).find("a NUL byte (\\x00) is not allowed"), std::string::npos)
          << e.what();
    }
  }
}

TEST(ContentBuildListTest, MissingSceneFileAndDuplicateNamesAreErrors) {
  RegisterTestComponents();
  engine::Content::Files files{{"build.json", R"({"scenes": ["a", "b"]})"},
                               {"scenes/a.json", R"({"name": "A"})"}};
  // The build list names scene b, but the set has no file for it.
  EXPECT_THROW(engine::Content::FromFiles(files, "d"), engine::ContentError);
  // Now both files exist and the repeated scene name "A" is the only fault left.
  files["scenes/b.json"] = R"({"name": "A"})";
  try {
    engine::Content::FromFiles(files, "d");
    FAIL();
  } catch (const engine::ContentError& e) {
    // The blame falls on the second file to use the name, not on the first.
    EXPECT_EQ(e.file(), "d/scenes/b.json");
  }
}

}  // namespace
