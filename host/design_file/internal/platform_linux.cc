// Linux implementation of the design file library's platform interface: POSIX files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/design_file/internal/platform.h"

namespace host {

CReadableFile::CReadableFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error_ = std::strerror(errno);
    return;
  }
  struct stat facts {};
  if (::fstat(fd, &facts) != 0 || S_ISDIR(facts.st_mode)) {
    error_ = std::strerror(S_ISDIR(facts.st_mode) ? EISDIR : errno);
    ::close(fd);
    return;
  }
  fd_ = fd;
  if (S_ISREG(facts.st_mode)) sizeAtOpen_ = static_cast<std::uint64_t>(facts.st_size);
}

CReadableFile::~CReadableFile() {
  if (fd_ >= 0) ::close(fd_);
}

long CReadableFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return static_cast<long>(got);
    if (errno != EINTR) {
      error_ = std::strerror(errno);
      return -1;
    }
  }
}

}  // namespace host
