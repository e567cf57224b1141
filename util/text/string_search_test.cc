/*
 * Checks FindNoCase through its four overloads, each picked by passing a std::string or its
 * c_str(). One table holds the cases on which the overloads must agree. A second test holds those
 * where they differ: zero characters inside a text, and null pointers.
 */
#include "util/text/string_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace util {
namespace {

TEST(FindNoCaseTest, FindsTheFirstOccurrenceIgnoringCase) {
  struct Row {
    std::string haystack;
    std::string needle;
    std::ptrdiff_t position;
  };
  // In "aaab" the try at 0 matches two characters and fails on the third, so the answer 1 shows
  // that the search starts again just one character on.
  const std::vector<Row> rows = {
      {"Hello world", "World", 6},
      {"Hello world", "xyz", -1},
      {"Hello world", "", 0},
      {"", "", -1},
      {"", "a", -1},
      {"abc", "abcd", -1},
      {"aaab", "AAB", 1},
      {"xABCabc", "abc", 1},
      {"tail", "IL", 2},
      {"[_]", "_", 1},           // '_' is not a lower-case '?'
      {"@", "`", -1},            // neither is '@' an upper-case '`'
      {"\xc9t\xe9", "\xe9", 2},  // bytes above 127 compare exactly
      {"\xc9t\xe9", "\xc9T", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.haystack + " / " + row.needle);
    EXPECT_EQ(FindNoCase(row.haystack, row.needle), row.position);
    // The pointer forms can share the expected position because no row contains a zero character.
    EXPECT_EQ(FindNoCase(row.haystack.c_str(), row.needle), row.position);
    EXPECT_EQ(FindNoCase(row.haystack, row.needle.c_str()), row.position);
    EXPECT_EQ(FindNoCase(row.haystack.c_str(), row.needle.c_str()), row.position);
  }
}

TEST(FindNoCaseTest, TextObjectsKeepZeroCharactersAndArraysEndAtThem) {
  // The explicit length keeps the zero and what follows it; without it the string would be just
  // "ab".
  const std::string haystack("ab\0cd", 5);
  EXPECT_EQ(FindNoCase(haystack, "CD"), 3);
  EXPECT_EQ(FindNoCase(haystack.c_str(), "CD"), -1);
  EXPECT_EQ(FindNoCase(nullptr, "a"), -1);
  EXPECT_EQ(FindNoCase("a", static_cast<const char*>(nullptr)), 0);
}

}  // namespace
}  // namespace util
