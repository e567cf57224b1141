// Linux implementation of the design file library's platform interface: POSIX files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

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

CReplacingFile::~CReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool CReplacingFile::Open(const std::string& path, std::string& error) {
  path_ = path;
  // O_EXCL with mode 0666 gives the temporary file the permissions the umask leaves a new
  // file, which mkstemp's 0600 would not; a name taken by another file is tried again.
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x~", static_cast<unsigned>(random()));
    const std::string candidate = path + suffix;
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temporary_ = candidate;
      return true;
    }
    if (errno != EEXIST) break;
  }
  error = std::strerror(errno);
  return false;
}

bool CReplacingFile::Write(const char* data, std::size_t size, std::string& error) {
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool CReplacingFile::Commit(std::string& error) {
  const bool flushed = ::fsync(fd_) == 0;
  const int flushError = errno;
  const bool closed = ::close(fd_) == 0;
  const int closeError = errno;
  fd_ = -1;
  if (!flushed || !closed) {
    error = std::strerror(!flushed ? flushError : closeError);
    return false;
  }
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  temporary_.clear();
  return true;
}

}  // namespace host
