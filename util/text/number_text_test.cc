/*
 * Checks the number parsers and formatters in two ways: tables of fixed cases with literal
 * results, and comparison with the C library's own snprintf. Printf makes the reference text,
 * which the tests adjust where the formatters differ on purpose, such as the point after 0
 * decimals. RandomValues seeds its generator afresh at each call, so the two tests that use it see
 * the same doubles.
 */
#include "util/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace util {
namespace {

// The buffer has room for the longest finite text at 1074 decimals: a sign, 309 integer digits,
// the point and the decimals make 1385 characters. snprintf would silently cut a text that did not
// fit.
std::string Printf(double value, int decimals) {
  char buffer[2048];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// Only the characters count, not the shape of the number: "-" passes both tests, while "1e5" fails
// both because of its 'e'. The byte \xb2 is negative where plain char is signed.
TEST(NumberTextTest, CharacterTests) {
  struct Row {
    std::string text;
    bool integer, number;
  };
  const std::vector<Row> rows = {
      {"-", true, true},      {"1-2", true, true},     {"123", true, true},
      {"", false, false},     {"+1", false, false},    {"1.0", false, true},
      {"1.2.3", false, true}, {".", false, true},      {"1e5", false, false},
      {" 1", false, false},   {"\xb2", false, false},  {"-.-", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(IsIntegerText(row.text), row.integer);
    EXPECT_EQ(IsNumberText(row.text), row.number);
  }
}

// 4294967296 is 2^32, whose low 32 bits are 0, so a parser that cut the value down would return 0
// for that row. The row of nines does not fit 64 bits either.
TEST(NumberTextTest, IntegerParsersAreLenientAndHeldTo32Bits) {
  struct Row {
    std::string text;
    std::int32_t value;
  };
  const std::vector<Row> rows = {
      {"42", 42},           {"  -17xyz", -17},         {"abc", 0},
      {"", 0},              {"+8", 8},                 {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      // Beyond 32 bits: the nearest end of the range, not the low 32 bits of the value.
      {"3000000000", 2147483647}, {"4294967296", 2147483647},
      {"-3000000000", std::numeric_limits<std::int32_t>::min()},
      {"99999999999999999999999", 2147483647},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TextToInt(row.text), row.value);
    EXPECT_EQ(TextToLong(row.text), row.value);
  }
}

TEST(NumberTextTest, DoubleParsers) {
  EXPECT_EQ(TextToDouble(" 2.5x"), 2.5);
  EXPECT_EQ(TextToDouble("abc"), 0.0);
  EXPECT_EQ(TextToDouble("-1e3"), -1000.0);
  EXPECT_EQ(StreamTextToDouble("\t 2.5x"), 2.5);
  EXPECT_EQ(StreamTextToDouble("-1e3"), -1000.0);
  EXPECT_EQ(StreamTextToDouble("abc"), 0.0);
  EXPECT_EQ(StreamTextToDouble(""), 0.0);
}

// The least signed values have no positive counterpart of the same width, so a formatter that
// negated them before taking digits would overflow.
TEST(NumberTextTest, IntegerFormatters) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  EXPECT_EQ(LongToText(std::numeric_limits<std::int32_t>::max()), "2147483647");
  EXPECT_EQ(UnsignedToText(4294967295u), "4294967295");
  EXPECT_EQ(Int64ToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(UInt64ToText(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(IntToWideText(-305), L"-305");
}

// The second value rounds to zero at 6 decimals but keeps its sign.
TEST(NumberTextTest, DoubleToFixedTextHasSixDecimals) {
  EXPECT_EQ(DoubleToFixedText(2.5), "2.500000");
  EXPECT_EQ(DoubleToFixedText(-0.0000004), "-0.000000");
}

TEST(NumberTextTest, FormatFixed) {
  struct Row {
    double value;
    int decimals;
    std::string text;
  };
  const std::vector<Row> rows = {
      {0.05, 3, "0.050"},        {0.5, 1, "0.5"},       {123.456, 2, "123.46"},
      {-1.5, 1, "-1.5"},         {0.0, 3, "0.000"},     {-0.0, 2, "-0.00"},
      {0.0001, 2, "0.00"},       {-0.0001, 2, "-0.00"}, {0.96, 1, "1.0"},
      {1e21, 1, "1000000000000000000000.0"},
      // The point is written also without decimals, where printf leaves it out.
      {12.3, 0, "12."},          {0.3, 0, "0."},        {0.7, 0, "1."},
      {0.0, 0, "0."},            {-2.5, 0, "-2."},
      // Negative decimals count as 0.
      {1234.5, -2, "1234."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(FormatFixed(row.value, row.decimals), row.text);
  }
}

// Non-finite values get no point, even with 0 decimals. The negated NaN is compared with Printf
// and not with a literal, so the runtime decides how its sign is written.
TEST(NumberTextTest, FormatFixedOfNonFiniteValuesIsPrintfsText) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(FormatFixed(inf, 3), "inf");
  EXPECT_EQ(FormatFixed(-inf, 0), "-inf");
  EXPECT_EQ(FormatFixed(nan, 2), "nan");
  EXPECT_EQ(FormatFixed(-nan, 2), Printf(-nan, 2));
  EXPECT_EQ(DoubleToText(inf), "inf");
  EXPECT_EQ(DoubleToText(nan), "nan");
}

// The smallest denormal is 2^-1074, whose last nonzero digit stands at place 1074, so this row
// needs every decimal allowed. A request for 5000 must give the same text as 1074.
TEST(NumberTextTest, FormatFixedGivesAllTheDecimalsAsked) {
  EXPECT_EQ(FormatFixed(1.0 / 3, 30), Printf(1.0 / 3, 30));
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::denorm_min(), 1074),
            Printf(std::numeric_limits<double>::denorm_min(), 1074));
  EXPECT_EQ(FormatFixed(1.0, 5000), Printf(1.0, 1074));
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::max(), 2),
            Printf(-std::numeric_limits<double>::max(), 2));
}

// Random finite doubles over the whole range and over the everyday one.
std::vector<double> RandomValues() {
  // The fixed seed makes a failure repeatable.
  std::mt19937_64 random(56);
  std::vector<double> values;
  for (int i = 0; i < 3000; ++i) {
    // Random bits taken as a double spread the values over all exponents, very large and very
    // small ones included. Patterns that turn out to be infinities or NaN are dropped below.
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
    // A whole number from -1000000 to 1000000 divided by a power of ten from 10^0 to 10^8: 1234567
    // becomes 234567, and with 10^3 it gives 234.567. The cast to a signed type comes before the
    // subtraction, which would otherwise wrap around.
    values.push_back(static_cast<double>(static_cast<std::int64_t>(random() % 2000001) -
                                         1000000) /
                     std::pow(10.0, static_cast<double>(random() % 9)));
  }
  return values;
}

TEST(NumberTextTest, FormatFixedAgreesWithPrintf) {
  for (double value : RandomValues()) {
    for (int decimals = 0; decimals <= 15; ++decimals) {
      const std::string expected = Printf(value, decimals) + (decimals == 0 ? "." : "");
      // ASSERT ends the test at the first mismatch, where EXPECT could report thousands.
      ASSERT_EQ(FormatFixed(value, decimals), expected) << value << " " << decimals;
    }
  }
}

TEST(NumberTextTest, DoubleToText) {
  EXPECT_EQ(DoubleToText(2.5), "2.5");
  EXPECT_EQ(DoubleToText(3.0), "3");
  EXPECT_EQ(DoubleToText(30.0), "30");
  EXPECT_EQ(DoubleToText(0.00000000001), "0");
  EXPECT_EQ(DoubleToText(-0.125), "-0.125");
  EXPECT_EQ(DoubleToText(100.0000000001), "100.0000000001");
  for (double value : RandomValues()) {
    std::string expected = Printf(value, 10);
    // With 10 decimals there is always a point, so the erasing stops there at the latest and
    // integer zeros survive: "30.0000000000" becomes "30." and then "30".
    expected.erase(expected.find_last_not_of('0') + 1);
    if (expected.back() == '.') expected.pop_back();
    ASSERT_EQ(DoubleToText(value), expected) << value;
  }
}

}  // namespace
}  // namespace util
