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

// The local hour of day of `time`, 0 to 23.
int LocalHour(std::int32_t time) {
  const std::time_t value = time;
  const std::tm* local = std::localtime(&value);
  return local == nullptr ? 0 : local->tm_hour;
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
  // The difference of two 32-bit times needs 33 bits.
  const std::int64_t minutes = (static_cast<std::int64_t>(now) - time) / 60;
  const int days = static_cast<int>(minutes / 1440);
  const int hourThen = LocalHour(time);
  const int hourNow = LocalHour(now);
  if (hourThen > hourNow) {
    return days + 1;
  }
  if (hourThen == hourNow && (minutes + 60) / 1440 == days + 1) {
    return days + 1;
  }
  return days;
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
