#include "util/text/wildcard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/text/testing/wildcard_oracle.h"

namespace util {
namespace {

struct MatchRow {
  std::string patterns;
  bool caseSensitive;
  std::string name;
  bool matches;
};

TEST(WildcardMatchTest, MatchesTheTableOfCases) {
  const std::vector<MatchRow> rows = {
      {"A*,B?", false, "a", true},
      {"A*,B?", false, "AXY", true},
      {"A*,B?", false, "bz", true},
      {"A*,B?", false, "B", false},
      {"A*,B?", false, "BZZ", false},
      {"", false, "", true},
      {"", false, "a", false},
      {"a,", false, "", true},
      {"*", false, "", true},
      {"[a-c]x", false, "Bx", true},
      {"[a-c]x", true, "Bx", false},
      {"[c-a]x", false, "bx", true},
      {"[abc", false, "a", false},
      {"[]", false, "", true},
      {"[]", false, "x", false},
      {"x[]", false, "x", false},
      {"[a-]", false, "a", false},
      // Each alternative is matched against the whole name: a '*' does not run on into the
      // alternatives after it.
      {"a*x,b", true, "ab", false},
      {"a*x,b", true, "b", true},
      {"*x,y", true, "ay", false},
      // A ']' can end a range; the class then needs a further ']'.
      {"[a-]]", true, "]", true},
      {"[]a]", true, "a", false},
      {"[!-#]", true, "\"", true},
      // A class ends within its alternative: "[a" and "b]" are two alternatives.
      {"[a,b]", true, "a", false},
      {"[a,b]", true, "b]", true},
      // Every byte is an ordinary character; bytes above 127 compare as signed in ranges.
      {std::string("a\0b", 3), true, std::string("a\0b", 3), true},
      {"[\x80-a]", true, "\xff", true},
      {"[\x80-a]", true, "b", false},
      {"*.v", true, "top.v", true},
      {"IO_L*P_*", true, "IO_L12P_T1_34", true},
      {"IO_L*P_*", true, "IO_L12N_T1_34", false},
      {"DATA[[]?]", true, "DATA[7]", true},
  };
  for (const MatchRow& row : rows) {
    SCOPED_TRACE("patterns '" + row.patterns + "' name '" + row.name + "' case-sensitive " +
                 std::to_string(row.caseSensitive));
    EXPECT_EQ(WildcardMatch(row.patterns, row.name, row.caseSensitive), row.matches);
  }
}

// Appends every text of `alphabet` of length 0 to `maxLength`.
void AllTexts(const std::string& alphabet, std::size_t maxLength, std::string& prefix,
              std::vector<std::string>& out) {
  out.push_back(prefix);
  if (prefix.size() == maxLength) return;
  for (char c : alphabet) {
    prefix.push_back(c);
    AllTexts(alphabet, maxLength, prefix, out);
    prefix.pop_back();
  }
}

TEST(WildcardMatchTest, AgreesWithTheRecursiveMatcherOnAllShortInputs) {
  std::string prefix;
  std::vector<std::string> patterns;
  AllTexts("aB*?[]-,", 4, prefix, patterns);
  std::vector<std::string> names;
  AllTexts("aB]", 4, prefix, names);
  for (const std::string& pattern : patterns) {
    for (const std::string& name : names) {
      for (bool caseSensitive : {false, true}) {
        if (WildcardMatch(pattern, name, caseSensitive) !=
            testing::OracleWildcardMatch(pattern, name, caseSensitive)) {
          ADD_FAILURE() << "patterns '" << pattern << "' name '" << name << "' case-sensitive "
                        << caseSensitive;
        }
      }
    }
  }
}

TEST(WildcardMatchTest, ManyStarsNeitherRecurseNorBacktrackWithoutEnd) {
  // A recursive matcher would try every way of sharing the name among the eight '*'.
  const std::string name(100000, 'a');
  EXPECT_FALSE(WildcardMatch("a*a*a*a*a*a*a*a*b", name, true));
  EXPECT_TRUE(WildcardMatch("a*a*a*a*a*a*a*a*b", name + "b", true));
  EXPECT_FALSE(WildcardMatch("a*a*a*a*a*a*a*a*B", name, false));
  // One level per '*' would overflow the stack here.
  std::string stars;
  for (int i = 0; i < 100000; ++i) stars += "*?";
  EXPECT_TRUE(WildcardMatch(stars, name + name, true));
  EXPECT_FALSE(WildcardMatch(stars, std::string(99999, 'a'), true));
}

}  // namespace
}  // namespace util
