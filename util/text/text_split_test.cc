/*
 * Checks SplitAtFirst with a table of texts, and SkipPastComma by following a position and its
 * remaining count through a local array.
 */
#include "util/text/text_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace util {
namespace {

TEST(TextSplitTest, SplitAtFirst) {
  struct Row {
    std::string text, head, tail;
    int count;
  };
  const std::vector<Row> rows = {
      {"a=b=c", "a", "b=c", 2}, {"=x", "", "x", 1}, {"abc", "abc", "", 1},
      {"", "", "", 0},          {"x=", "x", "", 1}, {"=", "", "", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Starting from "old" shows that both outputs are replaced, even when the expected part is
    // empty.
    std::string head = "old", tail = "old";
    EXPECT_EQ(SplitAtFirst(row.text, '=', head, tail), row.count);
    EXPECT_EQ(head, row.head);
    EXPECT_EQ(tail, row.tail);
  }
}

TEST(TextSplitTest, SkipPastCommaMovesJustPastTheComma) {
  const char text[] = "ab,cd,e";
  const char* position = text;
  int remaining = 7;
  ASSERT_TRUE(SkipPastComma(position, remaining));
  EXPECT_EQ(position, text + 3);
  EXPECT_EQ(remaining, 4);
  // The search goes on from where the first call stopped, so position and count must have moved
  // together; their sum stays at 7 characters from the start.
  ASSERT_TRUE(SkipPastComma(position, remaining));
  EXPECT_EQ(position, text + 6);
  EXPECT_EQ(remaining, 1);
  EXPECT_FALSE(SkipPastComma(position, remaining));
  EXPECT_EQ(position, text + 6);
  EXPECT_EQ(remaining, 1);
}

TEST(TextSplitTest, SkipPastCommaLooksOnlyAtTheRemainingCharacters) {
  const char text[] = "ab,";
  // The comma is in the array but beyond the count of 2, so it must not be found.
  const char* position = text;
  int remaining = 2;
  EXPECT_FALSE(SkipPastComma(position, remaining));
  // A negative count must be refused before it is used as a length.
  remaining = -1;
  EXPECT_FALSE(SkipPastComma(position, remaining));
  EXPECT_EQ(position, text);
}

}  // namespace
}  // namespace util
