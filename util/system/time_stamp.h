// Short texts for when something happened, as shown in a list of files, and differences
// between two times.
//
// Times are seconds since 1970-01-01 00:00 UTC in 32 bits. Clock times and dates are local
// (`localtime`) and formatted with `strftime`, so month names follow the current locale:
//
//   a time of today           => "Today 09:15"
//   a time of yesterday       => "Yesterday 23:59"
//   older and future times    => "2024-03-08 12:30"
#pragma once

#include <cstdint>
#include <string>

namespace util {

// Returns the text for `time` as seen now: see FormatTimeStamp(time, now).
std::string FormatTimeStamp(std::int32_t time);

// Returns the text for `time` as seen at `now`: "Today " or "Yesterday " and the clock time
// "%H:%M" when DaysAgo(time, now) is 0 or 1, otherwise the date and time "%Y-%m-%d %H:%M".
std::string FormatTimeStamp(std::int32_t time, std::int32_t now);

// Returns the calendar days from `time` back to `now`: 0 for the same day, 1 for the day
// before, and so on; -1 when `time` is later than `now`. The days are the dates of local time,
// so a day that a change between standard and daylight time makes 23 or 25 hours long counts
// as one day like any other.
int DaysAgo(std::int32_t time, std::int32_t now);

// Returns b - a in seconds, held to the range of a 32-bit int where the difference is larger.
int SecondsBetween(std::int32_t a, std::int32_t b);

// Returns (b - a) / 60, truncated toward zero: 90 seconds back is -1.
int MinutesBetween(std::int32_t a, std::int32_t b);

// Returns the current local date as "%b %d %Y", for example "Mar 08 2024".
std::string TodayText();

// Returns the time-stamp text (FormatTimeStamp) of the modification time of the file `path`
// (FileModificationTime, util/files/file_system.h); empty when the time is not above 0.
std::string FileModificationTimeText(const std::string& path);

}  // namespace util
