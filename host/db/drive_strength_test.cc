/*
 * Runs a table of texts through the strength check and compares both the returned flag and the
 * output string, across units, blanks, zeros, signs and lengths.
 */
#include "host/db/drive_strength.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IsCorrectStrength, AcceptsMilliamperesAndReportsTheBareNumber) {
  struct Case {
    const char* text;
    bool accepted;
    const char* reported;  // the output afterwards; it starts as "unchanged"
  };
  const Case cases[] = {
      {"24", true, "24"},
      {"8mA", true, "8"},
      {"08 mA", true, "8"},
      {" 12MA ", true, "12"},
      {"4ma", true, "4"},
      {"999", true, "999"},
      {"0007", true, "7"},
      {"", false, "unchanged"},
      {"   ", false, "unchanged"},
      {"mA", false, "unchanged"},
      {"0", false, "unchanged"},
      {"000 mA", false, "unchanged"},
      {"1000", false, "unchanged"},
      {"-4", false, "unchanged"},
      {"+4", false, "unchanged"},
      {"4 A", false, "unchanged"},
      {"4mAmA", false, "unchanged"},
      {"1 2", false, "unchanged"},
      {"fast", false, "unchanged"},
      {"4.5", false, "unchanged"},
  };
  for (const Case& c : cases) {
    // The quotes make the empty and the all-blank text visible in a failure message.
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    // A new string for each case, so that a number accepted earlier can't pass for the output of a
    // rejected text.
    std::string out = "unchanged";
    EXPECT_EQ(db::isCorrectStrength(&out, c.text), c.accepted);
    EXPECT_EQ(out, c.reported);
  }
}

}  // namespace
