#include "util/text/natural_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace util {
namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

TEST(NaturalCompareTest, OrdersNumbersByValue) {
  struct Row {
    std::string a;
    std::string b;
    bool caseSensitive;
    int sign;
  };
  const std::vector<Row> rows = {
      {"file9", "file10", true, -1},
      {"a01", "a1", true, 1},
      {"abc", "abc", true, 0},
      {"ABC", "abc", false, 0},
      {"ABC", "abc", true, -1},
      {"File2", "file2", false, 0},
      {"x", "x1", true, -1},
      {"", "", true, 0},
      {"", "a", true, -1},
      {"a2b", "a10a", true, -1},
      {"a10", "a9z", true, 1},
      {"v1.10", "v1.9", true, 1},
      // Texts that first differ inside a number: the digits from there on decide.
      {"x5", "x12", true, -1},
      {"x19", "x2", true, 1},
      {"x124", "x1239", true, -1},
      {"a12x", "a1y", true, 1},
      {"a1y2", "a1y10", true, -1},
      {"a007", "a7", true, 1},
      {"a0", "a00", true, -1},
      {"a9", "a:", true, -1},  // a number sorts where its digits would
      {"a9", "a/", true, 1},
      {"a\xe9", "a", true, 1},  // bytes above 127 are negative, but the longer text still wins
      {"a\xe9", "ab", true, -1},
      {"A", "_", false, 1},  // lower-cased 'a' is above '_'
      {"A", "_", true, -1},
      {"n123456789012345678901234567890", "n123456789012345678901234567891", true, -1},
      // Equal but for leading zeros and case: a strict order still decides.
      {"a1b", "a01", true, 1},
      {"a01b1", "a1b01", true, -1},
      {"File2", "file2", true, -1},
      // The text that runs out first sorts first, however many zeros it has.
      {"x00000001", "x1b", true, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.a + " vs " + row.b + (row.caseSensitive ? " case-sensitive" : ""));
    EXPECT_EQ(Sign(NaturalCompare(row.a, row.b, row.caseSensitive)), row.sign);
    EXPECT_EQ(Sign(NaturalCompare(row.b, row.a, row.caseSensitive)), -row.sign);
  }
}

// The comparison's steps as first written, which decide most pairs: characters until both
// texts are at a digit, the length difference when one runs out, numbers by value. Sets
// `runOut` to -1 or 1 when `a` or `b` ran out before the other, the one place where the
// natural order decides otherwise: there the length difference can put texts in a cycle
// (x1b < x00000001 < x1aaaaaaaaaaaaa < x1b).
int StepwiseCompare(const std::string& a, const std::string& b, bool caseSensitive, int& runOut) {
  auto code = [&](char c) {
    if (!caseSensitive && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return static_cast<int>(static_cast<signed char>(c));
  };
  auto digit = [](const std::string& s, std::size_t k) {
    return k < s.size() && s[k] >= '0' && s[k] <= '9';
  };
  runOut = 0;
  std::size_t i = 0, j = 0;
  for (;;) {
    while (!(digit(b, j) && digit(a, i))) {
      if (i == a.size() || j == b.size()) {
        if (i == a.size() && j != b.size()) runOut = -1;
        if (i != a.size() && j == b.size()) runOut = 1;
        return static_cast<int>(a.size()) - static_cast<int>(b.size());
      }
      const int d = code(a[i++]) - code(b[j++]);
      if (d != 0) return d;
    }
    while (b[j] == '0' && digit(b, j + 1)) ++j;
    while (a[i] == '0' && digit(a, i + 1)) ++i;
    int d = 0;
    for (;;) {
      if (d == 0) d = (i < a.size() ? a[i] : 0) - (j < b.size() ? b[j] : 0);
      ++i;
      ++j;
      if (!digit(b, j)) break;
      if (!digit(a, i)) return -1;
    }
    if (digit(a, i)) return 1;
    if (d != 0) return d;
  }
}

// Texts of letters, a few other characters and digit runs with leading zeros.
std::vector<std::string> MixedTexts(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  const std::string pieces[] = {"a", "A", "b", "0", "00", "1", "01", "9", "10", "_", ".", "\xe9"};
  std::vector<std::string> texts = {""};
  while (texts.size() < count) {
    std::string text;
    const int parts = static_cast<int>(random() % 5);
    for (int k = 0; k < parts; ++k) text += pieces[random() % std::size(pieces)];
    texts.push_back(text);
  }
  return texts;
}

std::string Folded(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

TEST(NaturalCompareTest, KeepsTheStepwiseDecisionsAndBreaksTheirTies) {
  const std::vector<std::string> texts = MixedTexts(300, 1);
  for (bool caseSensitive : {true, false}) {
    for (const std::string& a : texts) {
      for (const std::string& b : texts) {
        SCOPED_TRACE(a + " vs " + b + (caseSensitive ? " case-sensitive" : ""));
        int runOut = 0;
        const int steps = StepwiseCompare(a, b, caseSensitive, runOut);
        const int natural = Sign(NaturalCompare(a, b, caseSensitive));
        if (runOut != 0) {
          EXPECT_EQ(natural, runOut);
        } else if (steps != 0) {
          EXPECT_EQ(natural, Sign(steps));
        } else {
          EXPECT_EQ(natural == 0, caseSensitive ? a == b : Folded(a) == Folded(b));
        }
      }
    }
  }
}

TEST(NaturalCompareTest, IsAStrictWeakOrder) {
  std::vector<std::string> texts = MixedTexts(70, 2);
  // Texts that put the length difference, taken alone when one text runs out, in a cycle.
  texts.insert(texts.end(), {"x00000001", "x1b", "x1aaaaaaaaaaaaa", "x1", "X01B"});
  for (bool caseSensitive : {true, false}) {
    auto sign = [&](const std::string& a, const std::string& b) {
      return Sign(NaturalCompare(a, b, caseSensitive));
    };
    for (const std::string& a : texts) {
      for (const std::string& b : texts) {
        ASSERT_EQ(sign(a, b), -sign(b, a)) << a << " vs " << b;
        for (const std::string& c : texts) {
          // Both "before" and "equal" carry over: a <= b <= c gives a <= c, strictly when
          // either step is strict.
          if (sign(a, b) <= 0 && sign(b, c) <= 0) {
            ASSERT_EQ(sign(a, c), std::min(sign(a, b), sign(b, c)))
                << a << ", " << b << ", " << c << (caseSensitive ? " case-sensitive" : "");
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace util
