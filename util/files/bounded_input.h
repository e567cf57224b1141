// A file read piece by piece within a limit of bytes, for readers that stream their input: a
// file past the limit (an endless one, /dev/zero, included) is refused as soon as the limit is
// passed, having cost no more memory than the caller's buffer.
//
//   util::CBoundedInput input("pins.csv", maxSize);
//   char piece[1 << 16];
//   std::size_t count = 0;
//   while (input.Read(piece, sizeof piece, count) == util::CBoundedInput::EOutcome::eRead) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace util {

class CBoundedInput {
 public:
  // How a read ended.
  enum class EOutcome {
    eRead,        // `count` bytes, at least one
    eEnd,         // the end of the file: nothing more
    eUnreadable,  // the file cannot be opened or read: ErrorGet() says why
    eTooLarge,    // more than the limit of bytes has come
  };

  // Opens `path` (a regular file, a pipe, a device; not a folder) for reading at most
  // `maxSize` bytes; a failure to open it is the first Read's outcome.
  CBoundedInput(const std::string& path, std::uint64_t maxSize);
  ~CBoundedInput();
  CBoundedInput(const CBoundedInput&) = delete;
  CBoundedInput& operator=(const CBoundedInput&) = delete;

  // Reads the next bytes of the file, at most `size` (not 0), into `buffer` and sets `count` to
  // their number (0 unless eRead). A file of exactly `maxSize` bytes ends with eEnd; one byte
  // more gives eTooLarge. After an outcome other than eRead, every further read gives it again.
  EOutcome Read(char* buffer, std::size_t size, std::size_t& count);

  // The system's text for an unreadable file ("No such file or directory", "Is a directory").
  const std::string& ErrorGet() const { return error_; }

 private:
  int descriptor_ = -1;
  std::uint64_t maxSize_;
  std::uint64_t taken_ = 0;  // bytes read so far
  EOutcome ended_ = EOutcome::eRead;  // eRead while the file may give more
  std::string error_;
};

}  // namespace util
