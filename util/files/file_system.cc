/*
 * Wraps Boost.Filesystem and the files_platform layer, turning failures into false or 0 or letting
 * them pass, and formats numbers for display. The text functions build on one another:
 * FileSizeText hands a size to ByteSizeText, which uses FixedText for KB and MB and GroupDigits
 * for plain bytes, and both put their digits through GroupedDigits.
 */
#include "util/files/file_system.h"

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <cmath>
#include <cstdio>
#include <locale>

#include "util/files/internal/platform.h"
#include "util/path/path_text.h"
#include "util/text/string_edit.h"

namespace util {
namespace fs = boost::filesystem;
namespace {

// Returns a run of decimal digits with a space before every digit that starts a new group of
// three, counted from the right.
std::string GroupedDigits(const std::string& digits) {
  std::string grouped;
  grouped.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // The test i > 0 keeps a space off the front when the length is a multiple of three: "123456"
    // has 6 digits left at i = 0 and 3 at i = 3, which gives "123 456".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return grouped;
}

// 10 to the power `exponent` (0 or more), by repeated squaring in extended precision.
long double PowerOfTen(int exponent) {
  long double result = 1;
  long double base = 10;
  // For exponent 5 the result becomes 10, the base goes through 100 to 10000, and the last odd
  // step gives 100000.
  for (; exponent > 0; exponent /= 2, base *= base) {
    if (exponent % 2 == 1) result *= base;
  }
  return result;
}

// The decimal digits of a whole, non-negative number held in floating point.
std::string WholeDigits(long double whole) {
  // FixedText passes parts of a double, whose whole part has at most 309 digits, so the buffer
  // holds them all.
  char buffer[5000];
  std::snprintf(buffer, sizeof buffer, "%.0Lf", whole);
  return buffer;
}

}  // namespace

bool IsDirectory(const std::string& path) {
  try {
    return fs::exists(path) && fs::is_directory(path);
  } catch (...) {
    return false;
  }
}

bool IsFile(const std::string& path) {
  try {
    return fs::exists(path) && !fs::is_directory(path);
  } catch (const fs::filesystem_error&) {
    return false;
  }
}

bool MakeDirectories(const std::string& path) {
  try {
    if (fs::exists(path) && !fs::is_directory(path)) return false;
    // The result is ignored because it is also false when the folder was already there, which
    // counts as success here.
    fs::create_directories(path);
    return true;
  } catch (const fs::filesystem_error&) {
    return false;
  }
}

std::string EnsureDirectories(const std::string& path) {
  if (!fs::exists(path)) fs::create_directories(path);
  return path;
}

bool RenameFile(const std::string& from, const std::string& to) {
  return files_platform::RenameNoReplace(CanonicalPath(from), CanonicalPath(to));
}

bool RemoveTree(const std::string& path) { return files_platform::RemoveTree(path) != 0; }

CTempFile::CTempFile(const std::string& path) : path_(path) {}

CTempFile::~CTempFile() {
  // Deleting a name needs no permission on the file itself, so nothing is changed first: a
  // mode change would act on whatever the name points to by now.
  if (!path_.empty()) files_platform::DeleteFile(path_.c_str());
}

std::string CTempFile::GetPath() const { return path_; }

std::istream& ReadStreamLine(std::istream& in, std::string& line) {
  // std::getline leaves its string untouched when the stream has already failed, so a fresh string
  // is what makes `line` empty then.
  std::string read;
  std::getline(in, read);
  const auto isControl = [](char c) { return std::iscntrl(c, std::locale::classic()); };
  // The search runs backwards to the last character to keep, and base() is the position just after
  // it. When every character is a control character, base() is the beginning and the whole line
  // goes.
  const auto kept = std::find_if_not(read.rbegin(), read.rend(), isControl);
  read.erase(kept.base(), read.end());
  line = read;
  return in;
}

std::int32_t FileModificationTime(const std::string& path) {
  std::int32_t modified = 0;
  std::int32_t size = 0;
  return files_platform::FileTimeAndSize(NativePath(path), modified, size) ? modified : 0;
}

void SetFileModificationTime(const std::string& path, std::int32_t time) {
  files_platform::SetFileTimes(NativePath(path), time);
}

std::int32_t FileSize(const std::string& path) {
  std::int32_t modified = 0;
  std::int32_t size = 0;
  return files_platform::FileTimeAndSize(NativePath(path), modified, size) ? size : 0;
}

std::string FileSizeText(const std::string& path) {
  const std::int32_t size = FileSize(path);
  return size == 0 ? std::string() : ByteSizeText(size);
}

std::string GroupDigits(std::int32_t number) {
  // Widened before std::abs, because the magnitude of -2147483648 does not fit in 32 bits.
  const std::int64_t magnitude = std::abs(static_cast<std::int64_t>(number));
  return (number < 0 ? "-" : "") + GroupedDigits(std::to_string(magnitude));
}

std::string FixedText(double number, int decimals) {
  if (std::isnan(number)) return "nan";
  if (std::isinf(number)) return number < 0 ? "-inf" : "inf";
  decimals = std::clamp(decimals, 0, 9);
  const long double magnitude = std::fabs(static_cast<long double>(number));
  long double whole = std::floor(magnitude);
  const long double scale = PowerOfTen(decimals);
  long double fraction = std::floor(scale * (magnitude - whole) + 0.5L);
  // Rounding can fill the fraction up to a whole one: 1.999 with 2 decimals gives floor(99.9 +
  // 0.5) = 100, which equals the scale, so the text is 2.00. With 0 decimals the scale is 1 and
  // this carry does all the rounding.
  if (fraction >= scale) {
    whole += 1;
    fraction = 0;
  }
  std::string text = (number < 0 ? "-" : "") + GroupedDigits(WholeDigits(whole));
  if (decimals > 0) {
    // The padding restores leading zeros: 1.05 has the fraction 5, which must read "05".
    text += '.' + PadLeft(WholeDigits(fraction), static_cast<unsigned>(decimals), '0');
  }
  return text;
}

std::string ByteSizeText(std::int32_t bytes) {
  const std::int32_t kilobytes = bytes / 1024;
  const std::int32_t megabytes = kilobytes / 1024;
  // The unit is chosen before rounding: 1048575 bytes are 1023 whole kilobytes, so they stay in KB
  // and read "1 024.00 KB". Negative counts fail both tests and are shown as bytes.
  if (megabytes > 0) return FixedText(kilobytes / 1024.0, 2) + " MB";
  if (kilobytes > 0) return FixedText(bytes / 1024.0, 2) + " KB";
  return GroupDigits(bytes) + " bytes";
}

}  // namespace util
