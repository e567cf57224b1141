// File-system wrappers with their error policy, a self-deleting temporary file, a line reader,
// the size and modification time of a file, and the display texts of sizes.
//
// Each wrapper makes one decision: whether the path library's error
// (boost::filesystem::filesystem_error, which names the operation and the path) reaches the
// caller or becomes false. The decision is part of each contract below. Paths are texts in
// the host's style. Times are 32-bit seconds since 1970-01-01 00:00 UTC, sizes 32-bit byte
// counts.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

namespace util {

// --- Folder and file operations ---

// Returns whether `path` exists and is a folder; false when a test fails in any way.
bool IsDirectory(const std::string& path);

// Returns whether `path` exists and is not a folder; false when the path library reports an
// error, other exceptions pass.
bool IsFile(const std::string& path);

// Creates the folder `path` with all its missing parents. Returns true when the folder exists
// afterwards, false when something that is not a folder is in the way or the path library
// reports an error.
bool MakeDirectories(const std::string& path);

// Creates the folder `path` with all its missing parents when it does not exist, and returns
// the path. The path library's error reaches the caller.
std::string EnsureDirectories(const std::string& path);

// Renames `from` to `to` (both taken in canonical form) when `from` exists and `to` does not;
// returns whether it did. An existing `to` is never replaced: the test and the rename are one
// step. Errors give false.
bool RenameFile(const std::string& from, const std::string& to);

// Removes `path`: a file, or a folder with everything below it. Symbolic links are removed,
// never followed: those inside, and `path` itself when it is one, however it is written
// ("link", "link/", "link/."). Returns true when something was removed, false when nothing
// existed; the path library's error reaches the caller. The open descriptors stay few on a
// tree of any depth.
bool RemoveTree(const std::string& path);

// Holds the path of a file and deletes the file when the holder is destroyed, read-only or
// not; failures to delete are ignored. Only the name is removed: a symbolic link is deleted as
// a link, and nothing that it points to is changed. A holder over the empty path deletes
// nothing. It does not create the file (TempFileName, util/system/standard_locations.h, does).
class CTempFile {
 public:
  // Holds the empty path.
  CTempFile() = default;
  // Holds a copy of `path`.
  explicit CTempFile(const std::string& path);
  CTempFile(const CTempFile&) = delete;
  CTempFile& operator=(const CTempFile&) = delete;
  ~CTempFile();

  // Returns a copy of the held path.
  std::string GetPath() const;

 private:
  const std::string path_;
};

// --- Reading, file facts and texts ---

// Reads one line from `in` into `line` without its line feed and without the control
// characters (classic locale) at its end; `line` is empty when nothing could be read. Returns
// the stream, so that the call can be the condition of a loop.
//   "abc\r\t\n" => "abc"   "\r\n" => ""   "a\tb\n" => "a\tb"
std::istream& ReadStreamLine(std::istream& in, std::string& line);

// Returns the modification time of `path`; 0 when it cannot be examined or does not fit.
std::int32_t FileModificationTime(const std::string& path);

// Sets the access and modification time of `path` to `time`; failures are not reported.
void SetFileModificationTime(const std::string& path, std::int32_t time);

// Returns the size of `path` in bytes; 0 when it cannot be examined or does not fit.
std::int32_t FileSize(const std::string& path);

// Returns ByteSizeText of the size of `path`; empty when the size is 0.
std::string FileSizeText(const std::string& path);

// Returns the decimal digits of `number` grouped by three with a space.
//   0 => "0"   999 => "999"   1234567 => "1 234 567"   -1234 => "-1 234"
//   -2147483648 => "-2 147 483 648"
std::string GroupDigits(std::int32_t number);

// Returns `number` in fixed point with `decimals` digits after the point and its whole part
// grouped by GroupDigits; a "-" in front whenever the number is below zero. Meant for 1 to 3
// decimals; 0 or less gives the rounded whole part without a point, and more than 9 counts
// as 9. Not-a-number and the infinities give "nan", "inf" and "-inf".
//   (1234.5, 2) => "1 234.50"   (1.999, 2) => "2.00"   (-0.001, 2) => "-0.00"
std::string FixedText(double number, int decimals);

// Returns a byte count in bytes, KB or MB: the megabytes counted from the whole kilobytes.
//   1000 => "1 000 bytes"   1536 => "1.50 KB"   2047 => "2.00 KB"   1048576 => "1.00 MB"
std::string ByteSizeText(std::int32_t bytes);

}  // namespace util
