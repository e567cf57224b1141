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

// Sets the time zone "TZ" for its lifetime.
class CScopedTimeZone {
 public:
  explicit CScopedTimeZone(const char* zone) {
    const char* saved = getenv("TZ");
    hadZone_ = saved != nullptr;
    savedZone_ = saved ? saved : "";
    setenv("TZ", zone, 1);
    tzset();
  }
  CScopedTimeZone(const CScopedTimeZone&) = delete;
  CScopedTimeZone& operator=(const CScopedTimeZone&) = delete;
  ~CScopedTimeZone() {
    if (hadZone_) {
      setenv("TZ", savedZone_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string savedZone_;
  bool hadZone_ = false;
};

// Local time is two hours ahead of UTC, so that a mix-up of local and UTC hours shows.
class TimeStampTest : public ::testing::Test {
 protected:
  // Local time on 2024-03-(10 + day) at hour:minute.
  static std::int32_t At(int day, int hour, int minute) {
    const std::int32_t march10Local = 1710028800 - 2 * 3600;
    return march10Local + day * 86400 + hour * 3600 + minute * 60;
  }

 private:
  CScopedTimeZone zone_{"FQT-2"};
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

// Days are calendar days of local time, also on the days that daylight saving time makes 23
// or 25 hours long. The zone has the Central European rules (as Europe/Berlin): in 2024 the
// clocks went from 02:00 to 03:00 on March 31 and from 03:00 back to 02:00 on October 27.
TEST(TimeStampDaylightSavingTest, DaysAgoCountsCalendarDaysAcrossAChange) {
  CScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  struct Row {
    std::int32_t time, now;
    int days;
    std::string text;
  };
  const std::vector<Row> rows = {
      // 03-30 23:30 to 03-31 23:10: 22 h 40 min over a short day.
      {1711837800, 1711919400, 1, "Yesterday 23:30"},
      // 10-27 00:10 to 10-27 23:50: 24 h 40 min within a long day.
      {1729980600, 1730069400, 0, "Today 00:10"},
      // 10-26 23:50 to 10-27 23:10: 24 h 20 min.
      {1729979400, 1730067000, 1, "Yesterday 23:50"},
      // 03-31 01:59 to 03:00 (CEST): one minute.
      {1711846740, 1711846800, 0, "Today 01:59"},
      // 03-30 23:30 to 04-01 00:10: 23 h 40 min later than a day.
      {1711837800, 1711919400 + 3600, 2, "2024-03-30 23:30"},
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
