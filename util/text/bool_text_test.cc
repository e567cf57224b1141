/*
 * Checks the reading of truth values against a table of texts, and that both written texts read
 * back as the value they came from.
 */
#include "util/text/bool_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace util {
namespace {

TEST(BoolTextTest, TestAndParse) {
  struct Row {
    std::string text;
    bool isBool, value;
  };
  const std::vector<Row> rows = {
      {"TRUE", true, true},   {"True", true, true},   {"true", true, true},
      {"False", true, false}, {"FALSE", true, false}, {"0", true, false},
      {"-5", true, true},     {"2", true, true},      {"yes", false, false},
      {"", false, false},     {"abc", false, false},  {"truex", false, false},
      {"4294967296", true, true},  // beyond 32 bits, still not 0
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(IsBoolText(row.text), row.isBool);
    // Rows that fail IsBoolText are parsed too: "yes", "" and "truex" must give false, so
    // TextToBool has a fixed result without a prior check.
    EXPECT_EQ(TextToBool(row.text), row.value);
  }
}

TEST(BoolTextTest, BoolToTextReadsBack) {
  EXPECT_EQ(BoolToText(true), "true");
  EXPECT_EQ(BoolToText(false), "false");
  EXPECT_TRUE(TextToBool(BoolToText(true)));
  EXPECT_FALSE(TextToBool(BoolToText(false)));
}

}  // namespace
}  // namespace util
