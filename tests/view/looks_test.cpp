/*
 * Checks how the viewer's text settings are read: colours, the look rules for objects and
 * interface, and key bindings. Each test hands JSON or a colour string straight to a parser, so no
 * window or scene is needed. A bad colour on its own gives an empty optional, while a bad document
 * throws engine::ContentError, for looks with a message that leads to the faulty place.
 */
#include "view/looks.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "view/key_map.h"

namespace {

// Six digits mean an alpha of 1; with eight the last pair is the alpha, so 80 is 128 / 255, about
// 0.5. Letter case does not matter, but the leading # does, and seven digits are refused.
TEST(Colour, ReadsSixAndEightDigitsAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool ok;
    view::Colour colour;
  };
  const Case cases[] = {
      {"#ff0000", true, {1, 0, 0, 1}},
      {"#00FF0080", true, {0, 1, 0, 128 / 255.0f}},
      {"#123", false, {}},
      {"ff0000", false, {}},
      {"#gg0000", false, {}},
      {"#ff00000", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<view::Colour> got = view::ParseColour(c.text);
    ASSERT_EQ(got.has_value(), c.ok);
    // A refused text has no colour to compare, and dereferencing the empty optional would be
    // undefined.
    if (!c.ok) continue;
    EXPECT_FLOAT_EQ(got->r, c.colour.r);
    EXPECT_FLOAT_EQ(got->g, c.colour.g);
    EXPECT_FLOAT_EQ(got->b, c.colour.b);
    EXPECT_FLOAT_EQ(got->a, c.colour.a);
  }
}

// One valid document is read first, then each bad one is tried for its own message. A rule without
// a primitive is accepted, whereas a rule without a colour is not.
TEST(Looks, ReadsRulesInOrderAndNamesTheFileAndPlaceOfWhatItRefuses) {
  const view::Looks looks = view::Looks::Parse(
      "looks.json",
      R"({"sky": "#000000", "objects": [{"name": "Gorilla", "primitive": "capsule",
          "colour": "#102030", "size": [1, 2, 1]}, {"component": "BoxCollider", "colour": "#ffffff"}],
          "ui": {"Canvas/Play": [10, 20, 300, 80]}})");
  ASSERT_EQ(looks.objects.size(), 2u);
  EXPECT_EQ(looks.objects[0].by, view::Look::By::Name);
  EXPECT_EQ(looks.objects[0].primitive, view::Primitive::Capsule);
  EXPECT_FALSE(looks.objects[1].primitive.has_value());  // the collider's shape
  ASSERT_EQ(looks.ui.size(), 1u);
  EXPECT_EQ(looks.ui[0].rect[2], 300.0f);

  struct Bad {
    const char* text;
    const char* expected;
  };
  // Each expected text is only part of the message. Failing cases include a rule with both name
  // and tag, a fog end of 5 before its start of 10, and a rectangle of zero width.
  const Bad bad[] = {
      {R"({"objects": [{"name": "A", "primitive": "cone", "colour": "#fff000"}]})",
       "looks.json: objects[0].primitive: expected one of box"},
      {R"({"objects": [{"name": "A", "colour": "red"}]})", "looks.json: objects[0].colour"},
      {R"({"objects": [{"name": "A", "tag": "B", "colour": "#ffffff"}]})",
       "objects[0]: expected exactly one of"},
      {R"({"objects": [{"name": "A"}]})", "objects[0]: expected a \"colour\""},
      {R"({"fog": {"start": 10, "end": 5}})", "fog: expected \"end\" beyond \"start\""},
      {R"({"ui": {"Canvas/Play": [0, 0, 0, 10]}})", "ui.Canvas/Play: expected a width and height"},
      {R"({"skies": "#ffffff"})", "unknown key \"skies\""},
      {"{\"sky\": ", "looks.json: line 1"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    try {
      view::Looks::Parse("looks.json", b.text);
      // Reached only when Parse did not throw. ADD_FAILURE records that and lets the loop go on to
      // the remaining cases.
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(b.expected), std::string::npos) << e.what();
    }
  }
}

// Keys are written by SDL's names, so "Left Shift" has to arrive as SDLK_LSHIFT.
TEST(KeyMap, BindsKeysByTheirSdlNamesOnce) {
  const view::KeyMap map = view::KeyMap::Parse(
      "k.json", R"({"keys": {"W": "moveUp", "Left Shift": "fire", "Escape": "back"},
                   "controls": {"stick": "Joystick", "fire": "Fire"}})");
  EXPECT_EQ(map.Find(SDLK_w), view::KeyAction::MoveUp);
  EXPECT_EQ(map.Find(SDLK_LSHIFT), view::KeyAction::Fire);
  EXPECT_EQ(map.Find(SDLK_ESCAPE), view::KeyAction::Back);
  EXPECT_FALSE(map.Find(SDLK_q).has_value());
  EXPECT_EQ(map.stick(), "Joystick");
  EXPECT_EQ(map.control(view::KeyAction::Fire), "Fire");
  // An action with no control in the document gives an empty name, not an error; a key with no
  // binding gives an empty optional.
  EXPECT_EQ(map.control(view::KeyAction::Zoom), "");
  // The same key twice as JSON keys is refused by the reader too.
  EXPECT_THROW(view::KeyMap::Parse("k.json", R"({"keys": {"W": "fire", "W": "zoom"}})"),
               engine::ContentError);
  EXPECT_THROW(view::KeyMap::Parse("k.json", R"({"keys": {}, "controls": {"jump": "J"}})"),
               engine::ContentError);
}

}  // namespace
