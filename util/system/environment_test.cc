/*
 * Exercises GetEnv and CEnvironmentList against the real process environment. The tests share one
 * variable name, so each one sets or unsets it before reading and removes it at the end.
 */
#include "util/system/environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace util {
namespace {

// Copies the elements into strings of their own, because the list and the value it refers into end
// with this function.
std::vector<std::string> Elements(const std::string& name) {
  const CEnvironmentList list(name);
  return std::vector<std::string>(list.begin(), list.end());
}

TEST(EnvironmentTest, UnsetAndEmptyVariablesGiveTheEmptyText) {
  unsetenv("FQ_TEXT_TEST_VARIABLE");
  EXPECT_EQ(GetEnv("FQ_TEXT_TEST_VARIABLE"), "");
  EXPECT_TRUE(Elements("FQ_TEXT_TEST_VARIABLE").empty());
  // Set but empty is a different state from unset, yet both must read the same here.
  setenv("FQ_TEXT_TEST_VARIABLE", "", 1);
  EXPECT_EQ(GetEnv("FQ_TEXT_TEST_VARIABLE"), "");
  EXPECT_TRUE(Elements("FQ_TEXT_TEST_VARIABLE").empty());
  unsetenv("FQ_TEXT_TEST_VARIABLE");
}

TEST(EnvironmentTest, ListLeavesOutEmptyElements) {
  setenv("FQ_TEXT_TEST_VARIABLE", ";a;;b c;", 1);
  EXPECT_EQ(GetEnv("FQ_TEXT_TEST_VARIABLE"), ";a;;b c;");
  EXPECT_EQ(Elements("FQ_TEXT_TEST_VARIABLE"), (std::vector<std::string>{"a", "b c"}));
  setenv("FQ_TEXT_TEST_VARIABLE", "/usr/bin", 1);
  EXPECT_EQ(Elements("FQ_TEXT_TEST_VARIABLE"), (std::vector<std::string>{"/usr/bin"}));
  unsetenv("FQ_TEXT_TEST_VARIABLE");
}

TEST(EnvironmentTest, ListKeepsTheValueReadAtConstruction) {
  setenv("FQ_TEXT_TEST_VARIABLE", "x;y", 1);
  const CEnvironmentList list("FQ_TEXT_TEST_VARIABLE");
  // The list already holds its copy of "x;y", so this change must not show in it.
  setenv("FQ_TEXT_TEST_VARIABLE", "changed", 1);
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
            (std::vector<std::string>{"x", "y"}));
  unsetenv("FQ_TEXT_TEST_VARIABLE");
}

}  // namespace
}  // namespace util
