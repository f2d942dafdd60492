/*
 * Checks the JSON text parser against a table of inputs, each run as a test of its own. A row with
 * an empty place must parse to the same value the nlohmann library builds; any other row must
 * throw a JsonTextError naming that line and column. Rows sit on both sides of a limit or rule,
 * such as the deepest nesting allowed and one level more.
 */
#include "engine/json/json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::JsonTextError;
using engine::kMaxJsonDepth;
using engine::ParseJsonText;

// The brackets share one line, so the bracket opening level n stands at column n.
std::string Nested(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

struct JsonCase {
  std::string label;
  std::string text;
  std::string place;  // empty: the text parses
  std::string what;
  // GoogleTest finds this through argument-dependent lookup and prints the label instead of the
  // raw text, which may hold NUL or invalid bytes.
  friend void PrintTo(const JsonCase& c, std::ostream* os) { *os << c.label; }
};

// Texts holding a NUL pass their length, since a string built from a bare literal would end there.
std::vector<JsonCase> Cases() {
  return {
      {"deepest_allowed", Nested(kMaxJsonDepth), "", ""},
      {"one_level_too_deep", Nested(kMaxJsonDepth + 1),
       "line 1 column " + std::to_string(kMaxJsonDepth + 1), "nested deeper than 256 levels"},
      {"deep_objects",
       [] {
         std::string s;
         // Each level adds five characters, so the 257th brace stands at column 5 * 256 + 1 =
         // 1281.
         for (int i = 0; i < 300; ++i) s += "{\"a\":";
         s += "0" + std::string(300, '}');
         return s;
       }(),
       "line 1 column " + std::to_string(5 * 256 + 1), "nested deeper than 256 levels"},
      {"brackets_in_texts_do_not_count",
       "[\"" + std::string(300, '[') + "\\\"" + std::string(300, '{') + "\"]", "", ""},
      {"number_out_of_range", "[1,\n2,\n  -1e999]", "line 3 column 3",
       "number -1e999 is out of range"},
      {"syntax_error", "[1,\n]", "line 2 column 1", "syntax error"},
      {"duplicate_key", "{\"a\": 1,\n  \"b\": {\"a\": 2, \"c\": 3},\n  \"a\": 4}",
       "line 3 column 3", "key \"a\" is given twice in one object"},
      {"duplicate_key_after_escaped_quote", "{\"x\\\"\": 1, \"x\\\"\": 2}", "line 1 column 12",
       "key \"x\\\"\" is given twice in one object"},
      {"same_key_in_sibling_objects", "[{\"a\": 1}, {\"a\": 2}]", "", ""},
      {"every_kind_of_value",
       R"({"n": null, "t": true, "f": false, "i": -3, "u": 18446744073709551615, "x": 2.5e-3,
           "s": "a\"b\u00e9", "e": {}, "a": [], "mix": [1, [2, {"k": [3, {}]}], {"z": null}, "w"],
           "o": {"p": {"q": [true]}, "r": 1}})",
       "", ""},
      {"a_single_value", "  42 ", "", ""},
      {"leading_byte_order_mark", "\xEF\xBB\xBF{\"a\": 1}", "", ""},
      {"byte_order_mark_takes_no_column", "\xEF\xBB\xBF[1,]", "line 1 column 4", "syntax error"},
      {"columns_count_characters", "[\"\xC3\xA9\xC3\xA9\", ]", "line 1 column 8", "syntax error"},
      {"invalid_utf8_in_a_text", "[\"a\xFF\"]", "line 1 column 4", "syntax error"},
      // The parser alone would stop at a NUL and take the text before it.
      {"nul_after_a_whole_value", std::string("{\"a\": 1}\n\0{\"b\": 2}", 18), "line 2 column 1",
       "a NUL byte (\\x00) is not allowed"},
      {"nul_inside_a_text", std::string("[\"ab\0c\"]", 8), "line 1 column 5",
       "a NUL byte (\\x00) is not allowed"},
  };
}

class JsonTextTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonTextTest, ParsesOrNamesThePlace) {
  const JsonCase& c = GetParam();
  if (c.place.empty()) {
    // The value read is the one the library's own parser builds.
    EXPECT_EQ(ParseJsonText(c.text), nlohmann::json::parse(c.text));
    return;
  }
  try {
    ParseJsonText(c.text);
    FAIL() << "no error";
  } catch (const JsonTextError& e) {
    // The place must match exactly, while the message need only contain the expected words.
    EXPECT_EQ(e.place(), c.place) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
  }
}

// Labels become test name suffixes, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, JsonTextTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.label; });

}  // namespace
