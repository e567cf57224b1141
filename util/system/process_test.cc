/*
 * Checks the user name against the password database read directly, and sleeping against the
 * steady clock, including counts that must return at once.
 */
#include "util/system/process.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>

namespace util {
namespace {

TEST(ProcessTest, CurrentUserNameIsTheLoginNameOfThePasswordDatabase) {
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(CurrentUserName(), entry->pw_name);
  // The second call answers from the name kept by the first.
  EXPECT_EQ(CurrentUserName(), entry->pw_name);
}

TEST(ProcessTest, SleepMillisecondsWaitsAtLeastTheTimeAsked) {
  const auto start = std::chrono::steady_clock::now();
  SleepMilliseconds(20);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
  SleepMilliseconds(0);
  SleepMilliseconds(-1);  // would wait for ever if taken as an unsigned count
}

}  // namespace
}  // namespace util
