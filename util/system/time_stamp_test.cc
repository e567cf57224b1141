#include "util/system/time_stamp.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <ctime>
#include <string>
#include <vector>

#include "util/files/file_system.h"
#include "util/files/testing/temp_folder.h"

namespace util {
namespace {

// Local time is two hours ahead of UTC, so that a mix-up of local and UTC hours shows.
class TimeStampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* zone = getenv("TZ");
    savedZone_ = zone ? zone : "";
    hadZone_ = zone != nullptr;
    setenv("TZ", "FQT-2", 1);
    tzset();
  }
  void TearDown() override {
    if (hadZone_) {
      setenv("TZ", savedZone_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  // Local time on 2024-03-(10 + day) at hour:minute.
  static std::int32_t At(int day, int hour, int minute) {
    const std::int32_t march10Local = 1710028800 - 2 * 3600;
    return march10Local + day * 86400 + hour * 3600 + minute * 60;
  }

 private:
  std::string savedZone_;
  bool hadZone_ = false;
};

TEST_F(TimeStampTest, DaysAgoAndTheTexts) {
  struct Row {
    std::int32_t time, now;
    int days;
    std::string text;
  };
  const std::vector<Row> rows = {
      {At(0, 23, 59), At(1, 0, 1), 1, "Yesterday 23:59"},
      {At(0, 0, 1), At(0, 23, 59), 0, "Today 00:01"},
      {At(0, 12, 30), At(1, 12, 10), 1, "Yesterday 12:30"},
      {At(0, 12, 10), At(1, 12, 30), 1, "Yesterday 12:10"},
      {At(0, 12, 30), At(2, 12, 30), 2, "2024-03-10 12:30"},
      {At(0, 12, 10), At(2, 12, 30), 2, "2024-03-10 12:10"},
      {At(0, 12, 30), At(0, 12, 30), 0, "Today 12:30"},
      {At(0, 12, 1), At(0, 12, 0), -1, "2024-03-10 12:01"},
      {At(-400, 8, 5), At(0, 9, 0), 400, "2023-02-04 08:05"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(DaysAgo(row.time, row.now), row.days);
    EXPECT_EQ(FormatTimeStamp(row.time, row.now), row.text);
  }
}

TEST_F(TimeStampTest, FormatTimeStampUsesTheCurrentTime) {
  const std::int32_t now = static_cast<std::int32_t>(std::time(nullptr));
  EXPECT_EQ(FormatTimeStamp(now + 120), FormatTimeStamp(now + 120, now - 1));
  EXPECT_EQ(FormatTimeStamp(now - 10 * 86400), FormatTimeStamp(now - 10 * 86400, now));
}

TEST_F(TimeStampTest, DaysAgoOverTheWhole32BitRange) {
  EXPECT_EQ(DaysAgo(INT32_MIN, INT32_MAX), 49711);
  EXPECT_EQ(DaysAgo(INT32_MAX, INT32_MIN), -1);
}

TEST(TimeDifferenceTest, SecondsAndMinutesBetween) {
  EXPECT_EQ(SecondsBetween(100, 40), -60);
  EXPECT_EQ(MinutesBetween(1000, 1000 - 90), -1);
  EXPECT_EQ(MinutesBetween(1000, 1000 + 119), 1);
  EXPECT_EQ(MinutesBetween(INT32_MIN, INT32_MAX), 71582788);
  EXPECT_EQ(SecondsBetween(INT32_MIN, INT32_MAX), INT_MAX);
  EXPECT_EQ(SecondsBetween(INT32_MAX, INT32_MIN), INT_MIN);
}

TEST_F(TimeStampTest, TodayTextIsTheLocalDate) {
  const std::time_t now = std::time(nullptr);
  char expected[64];
  std::strftime(expected, sizeof expected, "%b %d %Y", std::localtime(&now));
  const std::string text = TodayText();
  if (text != expected) {  // the date may have changed between the two readings
    const std::time_t later = std::time(nullptr);
    std::strftime(expected, sizeof expected, "%b %d %Y", std::localtime(&later));
  }
  EXPECT_EQ(text, expected);
  EXPECT_EQ(text.size(), 11u);
}

TEST_F(TimeStampTest, FileModificationTimeText) {
  testing::CTempFolder folder;
  const std::string file = folder.Write("f", "x");
  EXPECT_EQ(FileModificationTimeText(folder.PathGet("missing")), "");
  SetFileModificationTime(file, 1000000000);  // 2001-09-09 01:46:40 UTC
  EXPECT_EQ(FileModificationTimeText(file), "2001-09-09 03:46");
  SetFileModificationTime(file, 0);
  EXPECT_EQ(FileModificationTimeText(file), "");
}

}  // namespace
}  // namespace util
