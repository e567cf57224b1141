/*
 * Checks the direction table both ways, text to value and value to text, and that what it does not
 * list is refused. The two arrays in the first test run in parallel, so their order must match.
 */
#include "host/db/signal_direction.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(SignalDirections, ListTheShortTextsInOrderAndConvertBothWays) {
  const std::vector<std::string> texts{"in", "out", "inout"};
  EXPECT_EQ(db::s_sigdirconvsmall.TextListGet(), texts);
  const db::EDir values[] = {db::eDirIn, db::eDirOut, db::eDirInOut};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    db::EDir value = db::eDirIn;
    EXPECT_TRUE(db::s_sigdirconvsmall.ValueGet(texts[i], &value));
    EXPECT_EQ(value, values[i]);
    EXPECT_EQ(db::s_sigdirconvsmall.TextGet(values[i]), texts[i]);
  }
}

TEST(SignalDirections, UnknownTextsAndValuesAreRefused) {
  db::EDir value = db::eDirOut;
  // Matching is exact: upper case, a trailing space or a longer word makes another text.
  for (const char* text : {"IN", "", "in ", "input"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(db::s_sigdirconvsmall.ValueGet(text, &value));
    // A refused text must leave the caller's value as it was.
    EXPECT_EQ(value, db::eDirOut);
  }
  EXPECT_THROW(db::s_sigdirconvsmall.TextGet(static_cast<db::EDir>(7)), std::out_of_range);
}

}  // namespace
