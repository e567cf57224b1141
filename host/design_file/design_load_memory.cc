// The peak resident memory of a process that only loads a generated design of 100,000 pins
// and signals, over the design file's size, printed as "load_peak_memory/100000 ratio=<x.xx>".
//
//   design_load_memory            writes the design to a temporary file, runs itself on it
//   design_load_memory --load F   only loads F (the measured process)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/db/fpga_database.h"
#include "host/design_file/design_generator.h"
#include "host/design_file/design_loader.h"

extern char** environ;

namespace {

constexpr std::size_t kCount = 100000;

int Fail(const char* what) {
  std::fprintf(stderr, "design_load_memory: %s: %s\n", what, std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--load") == 0) {
    try {
      const std::unique_ptr<db::CFpgaDatabase> design = host::LoadDesignFile(argv[2]);
      return design ? 0 : 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "design_load_memory: %s\n", e.what());
      return 1;
    }
  }

  char path[] = "/tmp/design_load_memory_XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return Fail("mkstemp");
  std::size_t size = 0;
  {
    const std::string text = host::GenerateDesignText(kCount, kCount);
    size = text.size();
    const bool written = ::write(fd, text.data(), size) == static_cast<ssize_t>(size);
    if (::close(fd) != 0 || !written) {
      ::unlink(path);
      return Fail("write");
    }
  }

  char load[] = "--load";
  char* child[] = {argv[0], load, path, nullptr};
  pid_t pid = 0;
  if (const int error = ::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, child, environ)) {
    ::unlink(path);
    errno = error;  // posix_spawn reports its fault by its result, not in errno
    return Fail("posix_spawn");
  }
  int status = 0;
  struct rusage usage {};
  const pid_t waited = ::wait4(pid, &status, 0, &usage);
  ::unlink(path);
  if (waited != pid) return Fail("wait4");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "design_load_memory: the loading process failed\n");
    return 1;
  }
  const double peak = static_cast<double>(usage.ru_maxrss) * 1024.0;  // ru_maxrss is in KiB
  std::printf("load_peak_memory/%zu ratio=%.2f\n", kCount, peak / static_cast<double>(size));
  return 0;
}
