/*
 * Pins down the indexed name order from its parts upwards: finding the digit run, recognising
 * brackets, comparing prefixes, then comparing whole names. Tables hold the expected positions or
 * signs, and whole names are compared in both directions. Exact values are checked where the
 * header promises them, as for the difference of two indexes; elsewhere the sign is enough.
 */
#include "util/text/indexed_name_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace util {
namespace {

constexpr std::size_t kNone = std::string::npos;

int Sign(int value) { return (value > 0) - (value < 0); }

TEST(FindTrailingNumberTest, FindsTheDigitsBeforeAnOptionalBracket) {
  struct Row {
    std::string name;
    std::size_t first;
    std::size_t last;
  };
  // One final bracket is skipped at most, so "D12]]" still ends in ']' and has no number. In
  // "A1B22" the run stops at 'B', giving 3..4, and leading zeros belong to the run, so "x007"
  // gives 1..3.
  const std::vector<Row> rows = {
      {"", kNone, kNone}, {"D", kNone, kNone},  {"[", kNone, kNone},     {"7", 0, 0},
      {"12", 0, 1},       {"D12", 1, 2},        {"D[12]", 2, 3},         {"D(12)", 2, 3},
      {"D<12>", 2, 3},    {"D{12}", 2, 3},      {"D12]]", kNone, kNone}, {"D12x", kNone, kNone},
      {"1]", 0, 0},       {"]]", kNone, kNone}, {"A1B22", 3, 4},         {"x007", 1, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CTrailingNumber number = FindTrailingNumber(row.name);
    EXPECT_EQ(number.first, row.first);
    EXPECT_EQ(number.last, row.last);
  }
}

TEST(IsBracketTest, IsTrueForTheEightBracketsOnly) {
  const std::string brackets = "()<>[]{}";
  // Byte 0 is worth including: strchr also finds a text's terminating zero, so IsBracket has to
  // exclude it explicitly.
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    EXPECT_EQ(IsBracket(c), brackets.find(c) != std::string::npos) << byte;
  }
}

TEST(ComparePrefixesNoCaseTest, ComparesWithinTheShorterCountThenByCount) {
  EXPECT_EQ(ComparePrefixesNoCase("abc", 2, "ABx", 2), 0);
  EXPECT_LT(ComparePrefixesNoCase("abc", 3, "ABx", 3), 0);
  // Both texts agree over the shorter count, "ab" against "AB", so the counts 3 and 2 decide and
  // the result is exactly 1.
  EXPECT_EQ(ComparePrefixesNoCase("abc", 3, "ABx", 2), 1);
  EXPECT_EQ(ComparePrefixesNoCase("abc", 2, "ABx", 3), -1);
  // The smaller count is 0, so no characters are compared and kNone wins as the longer count. In
  // the next line the smaller count is 1, and the empty text's terminating zero sorts before 'a'.
  EXPECT_EQ(ComparePrefixesNoCase("", kNone, "5", 0), 1);
  EXPECT_LT(ComparePrefixesNoCase("", kNone, "a5", 1), 0);
}

TEST(CompareIndexedNamesTest, OrdersByPrefixThenIndexValueThenWholeName) {
  struct Row {
    std::string a;
    std::string b;
    int sign;
  };
  // "B" has no index and so a prefix of length 0, against 1 for "A1": it sorts first without a
  // character being compared. "A(2)" and "A[10]" both have their index at 2, but the prefixes "A("
  // and "A[" already differ, '(' (40) before '[' (91), so 2 and 10 are not reached. 2147483648 is
  // just beyond INT_MAX; both numbers have ten digits, so their digits are compared as text.
  const std::vector<Row> rows = {
      {"DATA[9]", "DATA[10]", -1},
      {"d[01]", "D[1]", -1},
      {"A10", "AB2", -1},
      {"B", "A1", -1},
      {"data[3]", "DATA[3]", 0},
      {"abc", "ABD", -1},
      {"_", "A", -1},
      {"", "5", 1},
      {"", "a", -1},
      {"A(2)", "A[10]", -1},
      {"bus7", "bus[7]", -1},  // indexes at different places: the shorter prefix first
      // Indexes beyond the int range compare by value, without overflow.
      {"A99999999999", "A100000000000", -1},
      {"A99999999999", "A099999999998", 1},
      {"A2147483648", "A2147483647", 1},
      {"A0000000000000000001", "A2", -1},
      {"A99999999999", "a099999999999", 1},  // equal values: 'A' before 'a' is equal, '9' > '0'
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.a + " vs " + row.b);
    EXPECT_EQ(Sign(CompareIndexedNames(row.a, row.b)), row.sign);
    EXPECT_EQ(Sign(CompareIndexedNames(row.b, row.a)), -row.sign);
  }
}

TEST(CompareIndexedNamesTest, ReturnsTheIndexDifferenceForEqualPrefixes) {
  EXPECT_EQ(CompareIndexedNames("DATA[9]", "data[10]"), -1);
  // The index values are subtracted: 70 - 3 = 67.
  EXPECT_EQ(CompareIndexedNames("A70", "a3"), 67);
  // INT_MAX - 0 is the largest difference two int-sized indexes can give, and it still fits the
  // return type.
  EXPECT_EQ(CompareIndexedNames("A2147483647", "A0"), 2147483647);
}

TEST(CompareIndexedNamesTest, IsAntisymmetricOverMixedNames) {
  // Transitivity is not checked, as these names contain a cycle: B < A1 by prefix lengths 0 and 1,
  // A1 < AA as whole texts after equal prefixes, and AA < B as whole texts without indexes. The
  // last two names are split so that the hex escape does not take in the '3'; how their first
  // bytes fold depends on the locale, which antisymmetry does not mind.
  const std::vector<std::string> names = {"",
                                          "A",
                                          "a",
                                          "A1",
                                          "a01",
                                          "A10",
                                          "AB2",
                                          "B",
                                          "AA",
                                          "D[12]",
                                          "d12",
                                          "D(12)",
                                          "12",
                                          "7",
                                          "[",
                                          "x]",
                                          "X9]",
                                          "_1",
                                          "Z_",
                                          "A1B22",
                                          "a1b3",
                                          "bus<0>",
                                          "BUS{00}",
                                          "\xe9"
                                          "3",
                                          "\xc9"
                                          "3"};
  for (const std::string& a : names) {
    EXPECT_EQ(CompareIndexedNames(a, a), 0) << a;
    for (const std::string& b : names) {
      EXPECT_EQ(Sign(CompareIndexedNames(a, b)), -Sign(CompareIndexedNames(b, a)))
          << a << " vs " << b;
    }
  }
}

}  // namespace
}  // namespace util
