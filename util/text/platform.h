// The operating-system calls of the text and file utilities, behind one internal header.
//
// Everything in util/text that asks the platform for something goes through these functions;
// platform_linux.cc implements them with POSIX and glibc calls. Callers outside util/text must
// not use this header. Each block is owned by the concept that needs it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace util::platform {

// --- Case-insensitive comparison (compare_no_case.h) ---

// Compares two zero-terminated texts after mapping each character to lower case in the
// current locale; negative, 0 or positive.
int CompareNoCase(const char* a, const char* b);

// The same for wide texts.
int CompareNoCase(const wchar_t* a, const wchar_t* b);

// --- Fixed-point digits (number_text.h) ---

// The decimal digits of the finite `value` rounded to `decimals` (0 to kMaxDecimals) places
// after the point, as the runtime's fcvt gives them: `digits` without a point and without
// leading zeros, `point` the position of the decimal point within them (0 or negative when the
// value is below 1, -decimals for a value that rounds to 0), `negative` the sign bit.
constexpr int kMaxDecimals = 1074;  // a double has no nonzero digit beyond this place
void FixedDigits(double value, int decimals, std::string& digits, int& point, bool& negative);

// --- Environment, user and sleeping (environment.h, process.h) ---

// Returns the value of the environment variable `name` (`getenv`), or null when it is not set.
const char* EnvironmentValue(const char* name);

// Stores the login name of the effective user in `name` and returns true; returns false and
// leaves `name` alone when the password database has no name for the user, or when the name
// has `capacity` characters or more.
bool LoginName(std::string& name, std::size_t capacity);

// Suspends the calling thread for `milliseconds`, resuming after signals until the time is up.
void SleepFor(int milliseconds);

// --- File tests and changes (file_operations.h) ---

// The attribute bits of a file, in the form the callers test: bit 0 is the read-only
// attribute, here the owner's write permission cleared; a failed query gives all bits set.
constexpr unsigned kReadOnlyAttribute = 1;
constexpr unsigned kInvalidAttributes = 0xFFFFFFFFu;

// Returns the attribute bits of `name`, or kInvalidAttributes when it cannot be queried.
unsigned FileAttributes(const char* name);

// Gives `name` the attribute bits `attributes`: a set read-only bit removes every write
// permission, a cleared one gives the owner write permission. Returns true on success.
bool SetFileAttributes(const char* name, unsigned attributes);

// Returns whether `name` can be opened for reading and is not a folder; the stream is closed
// again at once.
bool OpensForReading(const char* name);

// Returns whether the caller may both read and write `name` (`access`).
bool HasReadWriteAccess(const char* name);

// Deletes the file `name` (not a folder); returns true on success.
bool DeleteFile(const char* name);

// Creates the one folder `name` (its parent must exist); returns true on success.
bool CreateFolder(const char* name);

// --- Checked file streams (file_reader.h, file_writer.h) ---

// Opens `name` with `mode` as fopen does, through the current stream opener.
std::FILE* OpenStream(const char* name, const char* mode);

// Makes `opener` the function behind OpenStream and returns the one it replaces; a seam for
// tests that provoke refusals the file system does not give to root.
using StreamOpener = std::FILE* (*)(const char* name, const char* mode);
StreamOpener ReplaceStreamOpener(StreamOpener opener);

// --- Indexed name order (indexed_name_order.h) ---

// Compares at most `count` characters of two zero-terminated texts after mapping each to lower
// case in the current locale; negative, 0 or positive.
int CompareNoCasePrefix(const char* a, const char* b, std::size_t count);

}  // namespace util::platform
