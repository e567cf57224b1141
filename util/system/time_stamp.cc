#include "util/system/time_stamp.h"

#include <ctime>
#include <limits>

#include "util/files/file_system.h"

namespace util {
namespace {

// The local time of `time` formatted with `format`; the empty text when it has none.
std::string FormatLocal(std::time_t time, const char* format) {
  const std::tm* local = std::localtime(&time);
  if (local == nullptr) {
    return std::string();
  }
  char buffer[1024];
  const std::size_t length = std::strftime(buffer, sizeof buffer, format, local);
  return std::string(buffer, length);
}

// The number of the local calendar day of `time`, counted from 1970-01-01: dates of the
// proleptic Gregorian calendar, so that the difference of two numbers is the days between.
std::int64_t LocalDayNumber(std::int32_t time) {
  const std::time_t value = time;
  const std::tm* converted = std::localtime(&value);
  if (converted == nullptr) {
    return value / 86400;
  }
  const std::tm local = *converted;
  // Days from the civil date (H. Hinnant's algorithm), with March as the first month so that
  // the leap day ends a year.
  const std::int64_t month = local.tm_mon + 1;
  const std::int64_t year = static_cast<std::int64_t>(local.tm_year) + 1900 - (month <= 2);
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + local.tm_mday - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

std::int32_t Now() { return static_cast<std::int32_t>(std::time(nullptr)); }

}  // namespace

std::string FormatTimeStamp(std::int32_t time) { return FormatTimeStamp(time, Now()); }

std::string FormatTimeStamp(std::int32_t time, std::int32_t now) {
  const int days = DaysAgo(time, now);
  if (days == 0) {
    return "Today " + FormatLocal(time, "%H:%M");
  }
  if (days == 1) {
    return "Yesterday " + FormatLocal(time, "%H:%M");
  }
  return FormatLocal(time, "%Y-%m-%d %H:%M");
}

int DaysAgo(std::int32_t time, std::int32_t now) {
  if (now < time) {
    return -1;
  }
  return static_cast<int>(LocalDayNumber(now) - LocalDayNumber(time));
}

int SecondsBetween(std::int32_t a, std::int32_t b) {
  const std::int64_t difference = static_cast<std::int64_t>(b) - a;
  constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
  return static_cast<int>(difference < kLowest    ? kLowest
                          : difference > kHighest ? kHighest
                                                  : difference);
}

int MinutesBetween(std::int32_t a, std::int32_t b) {
  return static_cast<int>((static_cast<std::int64_t>(b) - a) / 60);
}

std::string TodayText() { return FormatLocal(std::time(nullptr), "%b %d %Y"); }

std::string FileModificationTimeText(const std::string& path) {
  const std::int32_t time = FileModificationTime(path);
  return time > 0 ? FormatTimeStamp(time) : std::string();
}

}  // namespace util
