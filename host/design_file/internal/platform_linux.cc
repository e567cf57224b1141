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
