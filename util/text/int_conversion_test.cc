/*
 * Runs TryTextToInt over a table of texts at and just past both range limits, with stray spaces,
 * lone signs and other notations.
 */
#include "util/text/int_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace util {
namespace {

TEST(TryTextToIntTest, ConvertsWholeDecimalTextsInRange) {
  struct Row {
    std::string text;
    bool converts;
    std::int32_t value;
  };
  // The lowest value is written as a subtraction because 2147483648 alone does not fit a 32-bit
  // int. The last text needs its explicit length 2, or it would end at its zero byte.
  const std::vector<Row> rows = {
      {"42", true, 42},
      {"-7", true, -7},
      {"+5", true, 5},
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},
      {" 42", false, 0},
      {"42 ", false, 0},
      {"42x", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"0x10", false, 0},
      {"1e3", false, 0},
      {"--1", false, 0},
      {std::string("4\0", 2), false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // A nonzero start that no row expects, so a failed conversion that stored 0 would show.
    std::int32_t value = 12345;
    EXPECT_EQ(TryTextToInt(row.text, value), row.converts);
    EXPECT_EQ(value, row.converts ? row.value : 12345);
  }
}

}  // namespace
}  // namespace util
