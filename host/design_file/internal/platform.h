// What the design file library asks of the operating system: a named file read in pieces, and
// a file that replaces another whole or not at all. One implementation per platform
// (platform_linux.cc here).
#pragma once

#include <cstddef>
#include <string>

namespace host {

// A file open for reading, closed when the object goes.
class CReadableFile {
 public:
  // Opens `path` for reading. On failure (missing, unreadable, a folder) IsOpen() is false and
  // ErrorGet() is the system's error text ("No such file or directory", "Is a directory"...).
  explicit CReadableFile(const std::string& path);
  ~CReadableFile();
  CReadableFile(const CReadableFile&) = delete;
  CReadableFile& operator=(const CReadableFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The system's text for the last failure.
  const std::string& ErrorGet() const { return error_; }

  // Reads up to `size` bytes into `buffer`: the count read, 0 at the end of the file, or -1 on
  // failure (ErrorGet() says why). An interrupted read is retried.
  long Read(char* buffer, std::size_t size);

 private:
  int fd_ = -1;
  std::string error_;
};

// A new content for the file at a path: written into a temporary file in the same folder,
// which Commit moves onto the path in one step. Until then the path keeps what it had; a
// holder destroyed without a successful Commit removes its temporary file. Each operation
// returns false with `error` set to the system's error text when it fails.
class CReplacingFile {
 public:
  CReplacingFile() = default;
  CReplacingFile(const CReplacingFile&) = delete;
  CReplacingFile& operator=(const CReplacingFile&) = delete;
  ~CReplacingFile();

  // Creates the temporary file beside `path` (named after it, readable as a file created
  // there would be).
  bool Open(const std::string& path, std::string& error);
  // Appends `size` bytes at `data`.
  bool Write(const char* data, std::size_t size, std::string& error);
  // Flushes the content to the disk, closes the file and renames it onto the path.
  bool Commit(std::string& error);

 private:
  int fd_ = -1;
  std::string path_;
  std::string temporary_;  // empty once renamed or removed
};

}  // namespace host
