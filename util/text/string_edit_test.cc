/*
 * Checks the text edits, mostly with literal inputs and results, and the case mapping against
 * <cctype> for each byte value. The rows concentrate on the edges: empty texts, texts that vanish
 * entirely, bytes above 127, and replacements that form new occurrences.
 */
#include "util/text/string_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace util {
namespace {

TEST(StringEditTest, LineBreaksAreRemovedEverywhere) {
  EXPECT_EQ(WithoutLineBreaks("\r\na\nb\rc\n"), "abc");
  std::string text = "x\r\ny";
  RemoveLineBreaks(text);
  EXPECT_EQ(text, "xy");
}

// The text holds each byte value once at the index equal to that value, so `lower[byte]` is the
// mapping of `byte`. The results are cast to unsigned char because <cctype> returns values from 0
// to 255, while a plain char may be negative.
TEST(StringEditTest, CaseMapsEveryByteLikeCType) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string lower = ToLowerCase(all);
  const std::string upper = ToUpperCase(all);
  ASSERT_EQ(lower.size(), 256u);
  ASSERT_EQ(upper.size(), 256u);
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(static_cast<unsigned char>(lower[byte]), std::tolower(byte));
    EXPECT_EQ(static_cast<unsigned char>(upper[byte]), std::toupper(byte));
  }
}

// The byte \xa0 is not white space in the "C" locale, in which a program starts.
TEST(StringEditTest, TrimLeftDropsOnlyLeadingWhiteSpace) {
  EXPECT_EQ(TrimLeft(" \t\n\v\f\rab  "), "ab  ");
  EXPECT_EQ(TrimLeft("ab "), "ab ");
  EXPECT_EQ(TrimLeft("   "), "");
  EXPECT_EQ(TrimLeft("\xa0x"), "\xa0x");
}

// A text at or beyond the width must come back whole, never cut.
TEST(StringEditTest, PadLeftFillsToTheWidth) {
  EXPECT_EQ(PadLeft("7", 3, '0'), "007");
  EXPECT_EQ(PadLeft("1234", 3, '0'), "1234");
  EXPECT_EQ(PadLeft("", 2, ' '), "  ");
  EXPECT_EQ(PadLeft("ab", 2, '*'), "ab");
}

TEST(StringEditTest, RemoveAllCountsWhatItErases) {
  std::string text = "banana";
  EXPECT_EQ(RemoveAll(text, 'a'), 3);
  EXPECT_EQ(text, "bnn");
  EXPECT_EQ(RemoveAll(text, 'z'), 0);
  EXPECT_EQ(text, "bnn");
}

// In "aab" with "ab" => "ba" the result "aba" contains a new "ab" at 0, but the search goes on
// from 3 and leaves it. Searching again from the start would give "baa".
TEST(StringEditTest, ReplaceAll) {
  struct Row {
    std::string text, searched, replacement, expected;
  };
  const std::vector<Row> rows = {
      {"aabb", "ab", "", ""},  // each pass finds the occurrence the last one formed
      {"aaabbb", "ab", "", ""},
      {"xaby", "ab", "c", "xcy"},
      {"abc", "", "x", "abc"},
      {"", "a", "b", ""},
      {"a.b.c", ".", "::", "a::b::c"},
      // A replacement as long as the searched text or longer is not searched again; starting
      // over would never end or grow the text without bound.
      {"a", "a", "aa", "aa"},
      {"abab", "ab", "xaby", "xabyxaby"},
      {"aab", "ab", "ba", "aba"},
      {"aab", "ab", "bbaa", "abbaa"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text + " / " + row.searched + " / " + row.replacement);
    EXPECT_EQ(ReplaceAll(row.text, row.searched, row.replacement), row.expected);
  }
}

TEST(StringEditTest, RemovesAndReplacesCharacters) {
  EXPECT_EQ(WithCharReplaced("a.b.c", '.', '_'), "a_b_c");
  EXPECT_EQ(WithoutChar("a.b.c", '.'), "abc");
  EXPECT_EQ(WithoutChars("a-b_c", "-_"), "abc");
  EXPECT_EQ(WithoutChars("a-b_c", ""), "a-b_c");
  // The explicit length is needed, since a string built from the literal alone would end at the
  // zero byte.
  EXPECT_EQ(WithoutChar(std::string("a\0b", 3), '\0'), "ab");
  std::string text = "banana";
  // Comparing addresses shows that the function returns its argument and not a copy.
  EXPECT_EQ(&EraseChar(text, 'a'), &text);
  EXPECT_EQ(text, "bnn");
}

// Each row goes through the three functions separately. Three quotes leave one, because at most
// one is taken from each end, and " a " keeps its spaces because nothing is trimmed after the
// quotes are removed.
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
