#include "util/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace util {
namespace {

TEST(Utf8Test, CharLengthAcceptsOnlyWellFormedSequences) {
  struct Row {
    std::string text;
    std::size_t length;
  } rows[] = {
      {"a", 1},
      {"\x7f", 1},
      {"\xc3\xa9", 2},          // é
      {"\xe2\x82\xac", 3},      // €
      {"\xf0\x9f\x98\x80", 4},  // U+1F600
      {"\xf4\x8f\xbf\xbf", 4},  // U+10FFFF, the last code point
      {"\x80", 0},              // a continuation byte alone
      {"\xc0\x80", 0},          // overlong U+0000
      {"\xc1\xbf", 0},          // overlong U+007F
      {"\xe0\x9f\xbf", 0},      // overlong U+07FF
      {"\xf0\x8f\xbf\xbf", 0},  // overlong U+FFFF
      {"\xed\xa0\x80", 0},      // a surrogate
      {"\xf4\x90\x80\x80", 0},  // past U+10FFFF
      {"\xf5\x80\x80\x80", 0},  // no lead byte
      {"\xe2\x82", 0},          // cut short by the end of the text
      {"\xe2\x82x", 0},         // a continuation byte missing
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.text));
    EXPECT_EQ(Utf8CharLength(row.text, 0), row.length);
  }
}

TEST(Utf8Test, InvalidOffsetNamesTheFirstBadByte) {
  EXPECT_EQ(InvalidUtf8Offset(""), std::string_view::npos);
  EXPECT_EQ(InvalidUtf8Offset("plain ASCII text, longer than a word"), std::string_view::npos);
  EXPECT_EQ(InvalidUtf8Offset("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"), std::string_view::npos);
  EXPECT_EQ(InvalidUtf8Offset("ab\xe9t"), 2u);
  // Past the eight-byte steps over ASCII, and a sequence cut short at the very end.
  EXPECT_EQ(InvalidUtf8Offset("0123456789abcdef\xff"), 16u);
  EXPECT_EQ(InvalidUtf8Offset("0123456789\xc3"), 10u);
  EXPECT_EQ(InvalidUtf8Offset(std::string("nul \0 is ASCII \xed\xa0\x80", 18)), 15u);
}

}  // namespace
}  // namespace util
