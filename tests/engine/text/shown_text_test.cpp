/*
 * Checks the quoted form in which texts appear in messages, and the search for the first byte that
 * breaks UTF-8. ShownText escapes and shortens, and FirstInvalidUtf8 gives a byte index or
 * nothing.
 */
#include "engine/text/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::FirstInvalidUtf8;
using engine::ShownText;

TEST(ShownText, EscapesWhatAMessageCannotShow) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // Valid UTF-8 such as the accented letter stays as it is, but a byte order mark is spelled out
  // because it would be invisible. The text with a zero byte needs its length given.
  for (const Case& c : {
           Case{"plain", "\"plain\""},
           Case{std::string("a\0b", 3), "\"a\\x00b\""},
           Case{"tab\there\n", "\"tab\\x09here\\x0a\""},
           Case{"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
           Case{"\xEF\xBB\xBF"
                "at",
                "\"\\uFEFFat\""},
           Case{"caf\xC3\xA9", "\"caf\xC3\xA9\""},
           Case{"bad\xFF\xC3", "\"bad\\xff\\xc3\""},
       }) {
    EXPECT_EQ(ShownText(c.text), c.shown) << c.text;
  }
}

TEST(ShownText, CutsLongTextsAndSaysHowLong) {
  // 20 * 1024 * 1024 is the 20971520 reported below. A text exactly as long as the limit is not
  // cut.
  const std::string token(20 * 1024 * 1024, 'x');
  EXPECT_EQ(ShownText(token, 5), "\"xxxxx...\", 20971520 bytes long");
  EXPECT_EQ(ShownText("xxxxx", 5), "\"xxxxx\"");
  // The cut counts characters, never splitting one.
  EXPECT_EQ(ShownText("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\"\xC3\xA9\xC3\xA9...\", 6 bytes long");
}

TEST(Utf8, FindsTheFirstByteThatIsNotUtf8) {
  struct Case {
    std::string text;
    std::optional<std::size_t> bad;
  };
  // The index is where the bad sequence starts: the text cut short after "ok" gives 2, not its end
  // at 4.
  for (const Case& c : {
           Case{"ascii", std::nullopt}, Case{"\xF0\x9F\x90\x92 ok", std::nullopt},  // four bytes
           Case{"ab\x80", 2},            // a stray continuation byte
           Case{"\xC0\xAF", 0},          // an overlong '/'
           Case{"x\xED\xA0\x80", 1},     // a surrogate
           Case{"\xF4\x90\x80\x80", 0},  // above U+10FFFF
           Case{"ok\xE2\x82", 2},        // cut short
       }) {
    EXPECT_EQ(FirstInvalidUtf8(c.text), c.bad) << c.text;
  }
}

}  // namespace
