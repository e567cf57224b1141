// Linux implementation of util/text/platform.h: the only file of util/text that calls POSIX or
// glibc services directly. Each block keeps the result forms that the callers rely on.
#include "util/text/platform.h"

#include <errno.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <wchar.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace util::platform {

// --- Case-insensitive comparison ---

int CompareNoCase(const char* a, const char* b) { return strcasecmp(a, b); }

int CompareNoCase(const wchar_t* a, const wchar_t* b) { return wcscasecmp(a, b); }

// --- Fixed-point digits ---

void FixedDigits(double value, int decimals, std::string& digits, int& point, bool& negative) {
  // glibc's fcvt_r stops at 17 decimals; printf's conversion, which it wraps, gives them all.
  negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", decimals,
                                                          magnitude)) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      std::snprintf(text.data(), text.size(), "%.*f", decimals, magnitude)));
  // Integer digits, then the locale's decimal point, then the fraction digits.
  std::size_t integerEnd = 0;
  while (integerEnd < text.size() && std::isdigit(static_cast<unsigned char>(text[integerEnd]))) {
    ++integerEnd;
  }
  std::size_t fractionStart = integerEnd;
  while (fractionStart < text.size() &&
         !std::isdigit(static_cast<unsigned char>(text[fractionStart]))) {
    ++fractionStart;
  }
  digits = text.substr(0, integerEnd) + text.substr(fractionStart);
  point = static_cast<int>(integerEnd);
  const std::size_t leadingZeros = std::min(digits.find_first_not_of('0'), digits.size());
  if (leadingZeros > 0) {
    digits.erase(0, leadingZeros);
    point -= static_cast<int>(leadingZeros);
  }
}

// --- Environment, user and sleeping ---

const char* EnvironmentValue(const char* name) { return std::getenv(name); }

bool LoginName(std::string& name, std::size_t capacity) {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  int error;
  while ((error = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found)) ==
             ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (error != 0 || found == nullptr || found->pw_name == nullptr) {
    return false;
  }
  const std::string login(found->pw_name);
  if (login.empty() || login.size() >= capacity) {
    return false;
  }
  name = login;
  return true;
}

void SleepFor(int milliseconds) {
  if (milliseconds <= 0) {
    return;
  }
  timespec remaining{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

// --- File tests and changes ---

unsigned FileAttributes(const char* name) {
  struct stat facts {};
  if (stat(name, &facts) != 0) {
    return kInvalidAttributes;
  }
  return (facts.st_mode & S_IWUSR) ? 0u : kReadOnlyAttribute;
}

bool SetFileAttributes(const char* name, unsigned attributes) {
  struct stat facts {};
  if (stat(name, &facts) != 0) {
    return false;
  }
  mode_t mode = facts.st_mode & 07777;
  if (attributes & kReadOnlyAttribute) {
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  } else {
    mode |= S_IWUSR;
  }
  return chmod(name, mode) == 0;
}

bool OpensForReading(const char* name) {
  // Unlike a folder on other systems, a folder opens here as a stream; it is no readable file.
  std::FILE* stream = std::fopen(name, "r");
  if (stream == nullptr) {
    return false;
  }
  struct stat facts {};
  const bool isFile = fstat(fileno(stream), &facts) == 0 && !S_ISDIR(facts.st_mode);
  std::fclose(stream);
  return isFile;
}

bool HasReadWriteAccess(const char* name) { return access(name, R_OK | W_OK) == 0; }

bool DeleteFile(const char* name) { return unlink(name) == 0; }

bool CreateFolder(const char* name) { return mkdir(name, 0777) == 0; }

// --- Checked file streams ---

namespace {
StreamOpener g_streamOpener = &std::fopen;
}  // namespace

std::FILE* OpenStream(const char* name, const char* mode) { return g_streamOpener(name, mode); }

StreamOpener ReplaceStreamOpener(StreamOpener opener) {
  const StreamOpener previous = g_streamOpener;
  g_streamOpener = opener;
  return previous;
}

// --- Indexed name order ---

int CompareNoCasePrefix(const char* a, const char* b, std::size_t count) {
  return strncasecmp(a, b, count);
}

}  // namespace util::platform
