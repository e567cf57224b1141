// What the design file library asks of the operating system: a named file read in pieces (a
// file is replaced through util/files' CFileReplacer), advice on memory in use (large pages,
// parts given back while the rest is in use; the memory itself comes from host/lib's
// platform.h), and a plug-in's entry. One implementation per platform
// (platform_linux.cc here).
#pragma once

#include <cstddef>
#include <cstdint>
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

  // The size of a regular file when it was opened; 0 for a pipe, a device or the like.
  std::uint64_t SizeAtOpenGet() const { return sizeAtOpen_; }

  // Reads up to `size` bytes into `buffer`: the count read, 0 at the end of the file, or -1 on
  // failure (ErrorGet() says why). An interrupted read is retried.
  long Read(char* buffer, std::size_t size);

 private:
  int fd_ = -1;
  std::uint64_t sizeAtOpen_ = 0;
  std::string error_;
};

// Asks the system to back the whole large pages (2 MiB) within [begin, end) of memory in use
// with one page each, so that filling them takes one fault a large page rather than one for
// every small page; a hint, which changes nothing that the memory holds.
void PreferLargePages(char* begin, char* end);
// Gives the system back the whole pages within [begin, end) of memory of this process's own
// (from lib::TakeLargePages, or an allocation whose content is no longer needed); they read as zeros
// after.
void DropPages(char* begin, char* end);

// The address of the function `symbol` of the plug-in (shared object) at `path`, an absolute
// path, which is loaded with every symbol it needs resolved and then stays for the rest of the
// process, its own symbols kept to itself. Null when it cannot be loaded or lacks `symbol`;
// `error` then holds the system's text.
void* LoadPluginSymbol(const std::string& path, const char* symbol, std::string& error);

}  // namespace host
