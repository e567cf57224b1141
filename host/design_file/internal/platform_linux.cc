// Linux implementation of the design file library's platform interface: POSIX files and memory,
// and the dynamic loader for plug-ins.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "host/design_file/internal/platform.h"

namespace host {

namespace {

// Gives `advice` for the whole pages of `page` bytes within [begin, end).
void AdviseWholePages(char* begin, char* end, std::uintptr_t page, int advice) {
  const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
  const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / page * page;
  if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, advice);
}

}  // namespace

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

void PreferLargePages(char* begin, char* end) {
  AdviseWholePages(begin, end, std::uintptr_t{2} << 20, MADV_HUGEPAGE);
}

void DropPages(char* begin, char* end) {
  AdviseWholePages(begin, end, static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE)),
                   MADV_DONTNEED);
}

void* LoadPluginSymbol(const std::string& path, const char* symbol, std::string& error) {
  // A path with a slash is opened as named: no search of the library path.
  void* plugin = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  void* found = plugin == nullptr ? nullptr : ::dlsym(plugin, symbol);
  if (found == nullptr) {
    const char* text = ::dlerror();
    error = text != nullptr ? text : "no symbol " + std::string(symbol);
  }
  return found;
}

}  // namespace host
