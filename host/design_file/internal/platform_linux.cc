// Linux implementation of the design file library's platform interface: POSIX files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/design_file/internal/platform.h"

namespace host {

namespace {

// Closes a file descriptor when the scope ends.
class CFileDescriptor {
 public:
  explicit CFileDescriptor(int fd) : fd_(fd) {}
  ~CFileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  CFileDescriptor(const CFileDescriptor&) = delete;
  CFileDescriptor& operator=(const CFileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& content, std::string& error) {
  const CFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat facts {};
  if (::fstat(file.Get(), &facts) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (S_ISDIR(facts.st_mode)) {
    error = std::strerror(EISDIR);
    return false;
  }
  content.clear();
  // Regular files are read in one piece of their size (plus one byte to see the end); other
  // files (pipes, devices) grow the buffer as they deliver.
  std::size_t capacity =
      S_ISREG(facts.st_mode) ? static_cast<std::size_t>(facts.st_size) + 1 : 65536;
  std::size_t used = 0;
  for (;;) {
    if (used == content.size()) content.resize(used < capacity ? capacity : 2 * used);
    const ssize_t got = ::read(file.Get(), &content[used], content.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      return false;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  content.resize(used);
  return true;
}

}  // namespace host
