/*
 * Checks reading, trimming, setting, listing and mapping of variables against the real process
 * environment. The fixture tests change variables through a CScopedEnvironment member, while the
 * plain tests call the C library directly; those for lists share one variable name and unset it
 * when they finish.
 */
#include "util/system/environment_variables.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <string>
#include <vector>

#include "util/system/testing/scoped_environment.h"

namespace util {
namespace {

// GoogleTest builds a new fixture object for each test, so no two tests share an environment_.
class EnvironmentVariablesTest : public ::testing::Test {
 protected:
  testing::CScopedEnvironment environment_;
};

TEST_F(EnvironmentVariablesTest, GetEnvTrimmed) {
  environment_.Set("FQ_VALUE", "  C:/x \t");
  environment_.Set("FQ_BLANK", "   ");
  environment_.Unset("FQ_UNSET");
  std::string value = "before";
  EXPECT_TRUE(GetEnvTrimmed("FQ_VALUE", value));
  EXPECT_EQ(value, "C:/x");
  // White space alone still counts as set: the call succeeds and replaces the "C:/x" left from
  // before.
  EXPECT_TRUE(GetEnvTrimmed("FQ_BLANK", value));
  EXPECT_EQ(value, "");
  // Puts a known text back, so that a write by the failing call below would show.
  value = "before";
  EXPECT_FALSE(GetEnvTrimmed("FQ_UNSET", value));
  EXPECT_EQ(value, "before");
}

TEST_F(EnvironmentVariablesTest, SetEnvSetsAndRemoves) {
  environment_.Unset("FQ_SET");
  // Only the name may not contain '='; in a value it is kept.
  ASSERT_TRUE(SetEnv("FQ_SET", "a=b"));
  EXPECT_STREQ(getenv("FQ_SET"), "a=b");
  ASSERT_TRUE(SetEnv("FQ_SET", ""));
  // Null, not "", shows that the variable was removed rather than set to the empty text.
  EXPECT_EQ(getenv("FQ_SET"), nullptr);
  // A name with '=' would set another variable than the one named.
  environment_.Unset("FQ_A");
  EXPECT_FALSE(SetEnv("FQ_A=x", "y"));
  EXPECT_EQ(getenv("FQ_A"), nullptr);
  EXPECT_FALSE(SetEnv("", "y"));
}

TEST_F(EnvironmentVariablesTest, GetEnvironmentMapUpperCasesNamesAndKeepsTheFirst) {
  environment_.Set("Fq_Path", "C:/bin");
  environment_.Set("FQ_KEPT", "from the environment");
  // This entry is present before the call, so the environment's value for the same name must lose.
  std::map<std::string, std::string> map = {{"FQ_KEPT", "the caller's"}};
  ASSERT_TRUE(GetEnvironmentMap(map));
  EXPECT_EQ(map["FQ_PATH"], "C:/bin");
  EXPECT_EQ(map["FQ_KEPT"], "the caller's");
  // The name is stored in upper case only, not also as it was spelled.
  EXPECT_EQ(map.count("Fq_Path"), 0u);
}

TEST_F(EnvironmentVariablesTest, GetEnvironmentMapTakesTheFirstOfNamesDifferingInCase) {
  // Set in this order, glibc keeps them in this order in the environment.
  environment_.Unset("FQ_CASE");
  // Both spellings are removed first, because setting a variable that exists would keep its old
  // place and could reverse the order.
  environment_.Unset("fq_case");
  environment_.Set("fq_case", "first");
  environment_.Set("FQ_CASE", "second");
  std::map<std::string, std::string> map;
  ASSERT_TRUE(GetEnvironmentMap(map));
  EXPECT_EQ(map["FQ_CASE"], "first");
}

TEST(EnvironmentMapWithoutEnvironmentTest, AnswersFalse) {
  // This case runs in a process of its own: it empties the whole environment.
  clearenv();
  std::map<std::string, std::string> map = {{"A", "b"}};
  // In glibc, clearenv sets environ to null, which differs from an environment with no entries.
  EXPECT_FALSE(GetEnvironmentMap(map));
  EXPECT_EQ(map.size(), 1u);
}

// Returns copies that outlive the local list.
std::vector<std::string> Elements(const std::string& name) {
  const CEnvironmentList list(name);
  return std::vector<std::string>(list.begin(), list.end());
}

TEST(EnvironmentTest, UnsetAndEmptyVariablesGiveTheEmptyText) {
  unsetenv("FQ_TEXT_TEST_VARIABLE");
  EXPECT_EQ(GetEnv("FQ_TEXT_TEST_VARIABLE"), "");
  EXPECT_TRUE(Elements("FQ_TEXT_TEST_VARIABLE").empty());
  setenv("FQ_TEXT_TEST_VARIABLE", "", 1);
  EXPECT_EQ(GetEnv("FQ_TEXT_TEST_VARIABLE"), "");
  EXPECT_TRUE(Elements("FQ_TEXT_TEST_VARIABLE").empty());
  unsetenv("FQ_TEXT_TEST_VARIABLE");
}

TEST(EnvironmentTest, ListLeavesOutEmptyElements) {
  setenv("FQ_TEXT_TEST_VARIABLE", ";a;;b c;", 1);
  EXPECT_EQ(GetEnv("FQ_TEXT_TEST_VARIABLE"), ";a;;b c;");
  // Only ';' separates, so the blank inside "b c" stays, and the leading, doubled and trailing ';'
  // add no elements.
  EXPECT_EQ(Elements("FQ_TEXT_TEST_VARIABLE"), (std::vector<std::string>{"a", "b c"}));
  setenv("FQ_TEXT_TEST_VARIABLE", "/usr/bin", 1);
  EXPECT_EQ(Elements("FQ_TEXT_TEST_VARIABLE"), (std::vector<std::string>{"/usr/bin"}));
  unsetenv("FQ_TEXT_TEST_VARIABLE");
}

TEST(EnvironmentTest, ListKeepsTheValueReadAtConstruction) {
  setenv("FQ_TEXT_TEST_VARIABLE", "x;y", 1);
  const CEnvironmentList list("FQ_TEXT_TEST_VARIABLE");
  // Changes the variable between construction and iteration; a list that read it lazily would give
  // "changed".
  setenv("FQ_TEXT_TEST_VARIABLE", "changed", 1);
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
            (std::vector<std::string>{"x", "y"}));
  unsetenv("FQ_TEXT_TEST_VARIABLE");
}

}  // namespace
}  // namespace util
