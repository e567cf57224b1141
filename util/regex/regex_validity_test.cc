/*
 * Runs the validity check over a table of accepted and rejected patterns.
 */
#include "util/regex/regex_validity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace util {
namespace {

TEST(IsValidRegexTest, AcceptsWhatCompilesInPerlSyntax) {
  struct Row {
    std::string text;
    bool valid;
  };
  // The explicit length 3 keeps the zero byte and the b after it; a plain literal would end at
  // "a".
  const std::vector<Row> rows = {
      {"a(b)", true},   {"a(b", false},    {"", true},        {"[a-z]+\\d{2,3}", true},
      {"[z-a]", false}, {"*a", false},     {"a{2,1}", false}, {"(?<name>x)\\k<name>", true},
      {"\\", false},    {"(?i)abc", true}, {"a)", false},     {std::string("a\0b", 3), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(IsValidRegex(row.text), row.valid);
  }
}

}  // namespace
}  // namespace util
