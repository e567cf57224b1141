#include "util/text/string_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace util {
namespace {

TEST(StringEditTest, RemovesAndReplacesCharacters) {
  EXPECT_EQ(WithCharReplaced("a.b.c", '.', '_'), "a_b_c");
  EXPECT_EQ(WithoutChar("a.b.c", '.'), "abc");
  EXPECT_EQ(WithoutChars("a-b_c", "-_"), "abc");
  EXPECT_EQ(WithoutChars("a-b_c", ""), "a-b_c");
  EXPECT_EQ(WithoutChar(std::string("a\0b", 3), '\0'), "ab");
  std::string text = "banana";
  EXPECT_EQ(&EraseChar(text, 'a'), &text);
  EXPECT_EQ(text, "bnn");
}

TEST(StringEditTest, TrimsWhiteSpaceAndQuotes) {
  struct Row {
    std::string text;
    std::string trimmedRight;
    std::string trimmed;
    std::string unquoted;
  };
  const std::vector<Row> rows = {
      {"  \"abc\"  ", "  \"abc\"", "\"abc\"", "abc"},
      {"\"abc", "\"abc", "\"abc", "abc"},
      {"abc\"", "abc\"", "abc\"", "abc"},
      {"", "", "", ""},
      {" \t\n\v\f\r", "", "", ""},
      {"\"", "\"", "\"", ""},
      {"\"\"\"", "\"\"\"", "\"\"\"", "\""},
      {" \" a \" ", " \" a \"", "\" a \"", " a "},
      {"a b", "a b", "a b", "a b"},
      {"x\xa0", "x\xa0", "x\xa0", "x\xa0"},  // not white space in the classic locale
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TrimRight(row.text), row.trimmedRight);
    EXPECT_EQ(Trim(row.text), row.trimmed);
    EXPECT_EQ(TrimUnquote(row.text), row.unquoted);
  }
}

}  // namespace
}  // namespace util
