/*
 * Checks both AppendJoined overloads against literal results; the cases share no state.
 */
#include "util/text/string_join.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace util {
namespace {

TEST(AppendJoinedTest, AppendsAfterTheEarlierContent) {
  std::string out = "list:";
  AppendJoined(&out, std::vector<std::string>{"x", "y", "z"}, ',');
  EXPECT_EQ(out, "list:x,y,z");

  // A std::set iterates in sorted order, so inserting b, a, c still gives a, b, c.
  std::string fromSet;
  AppendJoined(&fromSet, std::set<std::string>{"b", "a", "c"}, ';');
  EXPECT_EQ(fromSet, "a;b;c");

  // Three elements give two separators, even with the outer two empty.
  std::string withEmpty = "<";
  AppendJoined(&withEmpty, std::vector<std::string>{"", "a", ""}, '|');
  EXPECT_EQ(withEmpty, "<|a|");

  std::string unchanged = "keep";
  AppendJoined(&unchanged, std::vector<std::string>{}, ',');
  EXPECT_EQ(unchanged, "keep");

  // These calls leave nothing to compare; they pass by returning.
  AppendJoined(nullptr, std::vector<std::string>{"x"}, ',');
  AppendJoined(nullptr, std::set<std::string>{"x"}, ',');
}

}  // namespace
}  // namespace util
