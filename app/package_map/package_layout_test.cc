/*
 * Checks the row name conversion in both directions, then the cells, style and grid size chosen
 * for small pin lists, then the headers. The layout cases are a table run through one loop, so a
 * new numbering needs only a new entry, whose cells follow the order of its numbers.
 */
#include "app/package_map/package_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// The cases include the edges of the base-20 count: YY is 20 * 20 + 20 - 1 = 419, the last
// two-letter name, and AAA follows at 420.
TEST(BallRows, NamesSkipTheLettersThatReadAlikeAndGoOnPastY) {
  const struct {
    const char* name;
    long index;
  } cases[] = {{"A", 0},   {"H", 7},   {"J", 8},   {"N", 12},   {"P", 13},
               {"R", 14},  {"T", 15},  {"W", 18},  {"Y", 19},   {"AA", 20},
               {"AB", 21}, {"AY", 39}, {"BA", 40}, {"YY", 419}, {"AAA", 420}};
  for (const auto& c : cases) {
    EXPECT_EQ(BallRowIndex(c.name), c.index) << c.name;
    EXPECT_EQ(BallRowName(static_cast<std::size_t>(c.index)), c.name) << c.index;
  }
  // AI has its skipped letter in second place, and AAAAA is refused for its length alone, as four
  // letters are the limit.
  for (const char* notARow : {"", "I", "O", "Q", "S", "X", "Z", "AI", "a", "A1", "AAAAA"}) {
    EXPECT_EQ(BallRowIndex(notARow), -1) << notARow;
  }
}

struct CCellCase {
  std::vector<std::string_view> numbers;
  EPackageStyle style;
  std::vector<std::pair<std::size_t, std::size_t>> cells;  // column, row
  std::size_t columns, rows;
};

TEST(PackageLayout, PlacesEachPinByItsNumber) {
  const std::vector<CCellCase> cases = {
      // Ball grid: rows by letter, columns by number; rows past Y continue as AA.
      {{"A1", "B2", "A3", "J1", "AA2"},
       EPackageStyle::eBallGrid,
       {{0, 0}, {1, 1}, {2, 0}, {0, 8}, {1, 20}},
       3,
       21},
      // Numbered pins run counter-clockwise from the top of the left edge, in number order
      // whatever the design order.
      {{"1", "2", "3", "4", "5", "6", "7", "8"},
       EPackageStyle::ePerimeter,
       {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 2}, {3, 1}, {2, 0}, {1, 0}},
       4,
       4},
      {{"3", "1", "2"}, EPackageStyle::ePerimeter, {{2, 1}, {0, 1}, {1, 2}}, 3, 3},
      // Neither: rows in design order.
      {{"A1", "5", "VCC"}, EPackageStyle::eDesignOrder, {{0, 0}, {1, 0}, {0, 1}}, 2, 2},
      {{"A01", "B1"}, EPackageStyle::eDesignOrder, {{0, 0}, {1, 0}}, 2, 1},
      {{"A1", "I1"}, EPackageStyle::eDesignOrder, {{0, 0}, {1, 0}}, 2, 1},
      // A grid far larger than its balls is no ball grid.
      {{"A1", "A90000"}, EPackageStyle::eDesignOrder, {{0, 0}, {1, 0}}, 2, 1},
  };
  for (const CCellCase& c : cases) {
    const CPackageLayout layout = PackageLayoutGet(c.numbers);
    // front() needs a non-empty list, so the empty package is checked in the header test instead.
    const std::string what = std::string(c.numbers.front()) + "...";
    EXPECT_EQ(layout.style, c.style) << what;
    EXPECT_EQ(layout.columns, c.columns) << what;
    EXPECT_EQ(layout.rows, c.rows) << what;
    // An ASSERT, since the loop below indexes layout.cells up to the expected count.
    ASSERT_EQ(layout.cells.size(), c.cells.size()) << what;
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      EXPECT_EQ(layout.cells[i].column, c.cells[i].first) << what << " pin " << i;
      EXPECT_EQ(layout.cells[i].row, c.cells[i].second) << what << " pin " << i;
    }
  }
}

TEST(PackageLayout, BallGridHeadersNameEveryRowAndColumn) {
  // No ball sits in row B, yet it gets a header, as headers cover the grid's full extent.
  const CPackageLayout layout = PackageLayoutGet({"A1", "C2"});
  EXPECT_EQ(layout.columnHeaders, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(layout.rowHeaders, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(PackageLayoutGet({}).cells.empty());
}

}  // namespace
}  // namespace app
