/*
 * Checks the splitting functions, mostly with tables of a text and the pieces expected from it.
 * Where a function appends or overwrites, the outputs start out filled, so that keeping or
 * clearing the earlier content is tested as well. The SkipPastComma tests compare pointers into a
 * local array and follow the position and the count together.
 */
#include "util/text/string_split.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace util {
namespace {

using Pieces = std::vector<std::string>;

TEST(SplitTest, AppendsEveryPieceEmptyOnesIncluded) {
  struct Row {
    std::string text;
    Pieces pieces;
  };
  const std::vector<Row> rows = {
      {"a;;b;", {"a", "", "b", ""}},           {"", {}}, {";", {"", ""}}, {"abc", {"abc"}},
      {std::string("a;b\0;c", 6), {"a", "b"}},  // the text ends at its zero character
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // The earlier element must survive, and the returned size counts it, hence the 1 added to the
    // number of pieces.
    Pieces list = {"before"};
    EXPECT_EQ(Split(list, row.text, ';'), 1 + row.pieces.size());
    EXPECT_EQ(Pieces(list.begin() + 1, list.end()), row.pieces);
  }
  Pieces list;
  // With '\0' as separator nothing is cut, and the whole text is one piece.
  EXPECT_EQ(Split(list, "a;b", '\0'), 1u);
  EXPECT_EQ(list, Pieces{"a;b"});
}

TEST(SplitAnyTest, SkipsEmptyPiecesButNeverTheLast) {
  struct Row {
    std::string text;
    std::string separators;
    Pieces all;
    Pieces skipping;
  };
  // Each row gives the pieces without and with skipping. For "," both pieces are empty: skipping
  // drops the first, which ends at the separator, and keeps the last. An empty separator set never
  // matches, so "abc" stays whole. The row with a zero character shows that here, unlike in Split,
  // the text does not end there.
  const std::vector<Row> rows = {
      {"a,,b,", ",", {"a", "", "b", ""}, {"a", "b", ""}},
      {"a,b;c", ",;", {"a", "b", "c"}, {"a", "b", "c"}},
      {"", ",", {}, {}},
      {",", ",", {"", ""}, {""}},
      {"abc", "", {"abc"}, {"abc"}},
      {std::string("a\0b", 3), std::string(1, '\0'), {"a", "b"}, {"a", "b"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text + " / " + row.separators);
    Pieces all = {"before"};
    EXPECT_EQ(SplitAny(all, row.text, row.separators, false), 1 + row.all.size());
    EXPECT_EQ(Pieces(all.begin() + 1, all.end()), row.all);
    Pieces skipping;
    EXPECT_EQ(SplitAny(skipping, row.text, row.separators, true), row.skipping.size());
    EXPECT_EQ(skipping, row.skipping);
  }
}

TEST(SplitToSetTest, CollapsesDuplicates) {
  std::set<std::string> set = {"z"};
  // The five pieces b, a, b, "" and a hold three different texts; with the "z" already there the
  // set has 4.
  EXPECT_EQ(SplitToSet(set, "b,a,b,,a", ','), 4u);
  EXPECT_EQ(set, (std::set<std::string>{"", "a", "b", "z"}));
}

TEST(SplitListTest, DropsEmptyPieces) {
  EXPECT_EQ(SplitList("a;;b"), (Pieces{"a", "b"}));
  EXPECT_EQ(SplitList(";a;;b;"), (Pieces{"a", "b"}));
  // Spaces are not separators and are not trimmed.
  EXPECT_EQ(SplitList(" a ; b"), (Pieces{" a ", " b"}));
  // A text of separators alone gives nothing here, where Split would give three empty pieces.
  EXPECT_EQ(SplitList(";;"), Pieces{});
  EXPECT_EQ(SplitList(""), Pieces{});
}

TEST(SplitAtFirstTest, GivesHeadTailAndTheNonEmptyCount) {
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
    // The old values must vanish in every row, also for the empty text, which returns early.
    std::string head = "old", tail = "old";
    EXPECT_EQ(SplitAtFirst(row.text, '=', head, tail), row.count);
    EXPECT_EQ(head, row.head);
    EXPECT_EQ(tail, row.tail);
  }
}

TEST(SkipPastCommaTest, MovesJustPastTheComma) {
  const char text[] = "ab,cd,e";
  const char* position = text;
  // The array has 8 characters with its terminator; 7 leaves the terminator out.
  int remaining = 7;
  ASSERT_TRUE(SkipPastComma(position, remaining));
  EXPECT_EQ(position, text + 3);
  EXPECT_EQ(remaining, 4);
  // The second comma is 2 characters past position 3, so 3 are passed: the position becomes 6 and
  // the count 4 - 3 = 1.
  ASSERT_TRUE(SkipPastComma(position, remaining));
  EXPECT_EQ(position, text + 6);
  EXPECT_EQ(remaining, 1);
  // Just "e" is left, and a failed search must not move either value.
  EXPECT_FALSE(SkipPastComma(position, remaining));
  EXPECT_EQ(position, text + 6);
  EXPECT_EQ(remaining, 1);
}

TEST(SkipPastCommaTest, LooksOnlyAtTheRemainingCharacters) {
  const char text[] = "ab,";
  const char* position = text;
  // The comma at index 2 lies just outside the two characters offered.
  int remaining = 2;
  EXPECT_FALSE(SkipPastComma(position, remaining));
  remaining = -1;
  EXPECT_FALSE(SkipPastComma(position, remaining));
  EXPECT_EQ(position, text);
}

}  // namespace
}  // namespace util
