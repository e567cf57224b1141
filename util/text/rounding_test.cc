/*
 * Checks the two rounding rules on tables of values around halves, at the ends of the range and on
 * non-finite input.
 */
#include "util/text/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace util {
namespace {

// 2.5000005 + 0.5 - 0.000001 is 2.9999995, whose floor is 2; -2.5 becomes -2.000001 and so -3.
TEST(RoundingTest, RoundToInt) {
  const struct {
    double value;
    std::int32_t rounded;
  } rows[] = {
      {2.4, 2},         {2.5, 2},        {2.5000005, 2}, {2.6, 3},   {-2.5, -3},
      {-2.4, -2},       {0.0, 0},        {1e12, 2147483647},
      {-1e12, std::numeric_limits<std::int32_t>::min()},
      {std::numeric_limits<double>::infinity(), 2147483647},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(RoundToInt(row.value), row.rounded);
  }
}

// 4503599627370497 is 2^52 + 1, where doubles are 1 apart. For -0.3 the floor is -1 and the
// fraction 0.7, which gives -1 + 1 = 0.
TEST(RoundingTest, RoundHalfUp) {
  const struct {
    double value, rounded;
  } rows[] = {
      {2.5, 3.0},  {-2.5, -2.0}, {2.4, 2.0}, {-2.6, -3.0}, {-0.3, 0.0},
      // floor(x + 0.5) gets these wrong, because the sum is rounded.
      {0.49999999999999994, 0.0},
      {4503599627370497.0, 4503599627370497.0},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(RoundHalfUp(row.value), row.rounded);
  }
  // NaN equals nothing, itself included, so it cannot be a row of the table.
  EXPECT_TRUE(std::isnan(RoundHalfUp(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace util
