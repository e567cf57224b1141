/*
 * Runs the same pairs of texts through the overloads for objects, pointers and mixes, so that one
 * which swaps its arguments or folds case differently shows up.
 */
#include "util/text/compare_no_case.h"

#include <gtest/gtest.h>

#include <string>

namespace util {
namespace {

// The size of a nonzero result is unspecified, so results are reduced to -1, 0 or 1 before they
// are checked.
int Sign(int value) { return (value > 0) - (value < 0); }

TEST(CompareNoCaseTest, NarrowOverloadsAgree) {
  struct Row {
    const char* a;
    const char* b;
    int sign;
  };
  // '_' (95) lies between 'A' (65) and 'a' (97), so folding to upper case instead would turn both
  // '_' rows to 1.
  const Row rows[] = {
      {"abc", "ABC", 0}, {"_", "A", -1}, {"_", "a", -1}, {"a", "B", -1},
      {"b", "A", 1},     {"ab", "a", 1}, {"", "", 0},    {"", "a", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " / " + row.b);
    const std::string a = row.a, b = row.b;
    EXPECT_EQ(Sign(CompareNoCase(a, b)), row.sign);
    EXPECT_EQ(Sign(CompareNoCase(row.a, b)), row.sign);
    EXPECT_EQ(Sign(CompareNoCase(a, row.b)), row.sign);
    EXPECT_EQ(EqualsNoCase(a, b), row.sign == 0);
    EXPECT_EQ(EqualsNoCase(row.a, b), row.sign == 0);
    EXPECT_EQ(EqualsNoCase(a, row.b), row.sign == 0);
    EXPECT_EQ(EqualsNoCase(row.a, row.b), row.sign == 0);
  }
}

TEST(CompareNoCaseTest, WideOverloadsAgree) {
  const std::wstring a = L"Hello_", b = L"hELLO_";
  EXPECT_EQ(CompareNoCase(a, b), 0);
  EXPECT_TRUE(EqualsNoCase(a, b));
  EXPECT_TRUE(EqualsNoCase(L"x", std::wstring(L"X")));
  EXPECT_TRUE(EqualsNoCase(std::wstring(L"x"), L"X"));
  EXPECT_LT(CompareNoCase(L"_", std::wstring(L"A")), 0);
  EXPECT_GT(CompareNoCase(std::wstring(L"b"), L"A"), 0);
}

TEST(CompareNoCaseTest, TextsStopAtTheirFirstZeroCharacter) {
  // The explicit length keeps the zero and "cd" in the object; without it the constructor itself
  // would stop after "ab".
  const std::string withZero("ab\0cd", 5);
  EXPECT_TRUE(EqualsNoCase(withZero, "AB"));
  EXPECT_EQ(CompareNoCase(std::wstring(L"ab\0x", 4), std::wstring(L"AB")), 0);
}

}  // namespace
}  // namespace util
