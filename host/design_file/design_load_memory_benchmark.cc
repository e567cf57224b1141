// The peak resident memory of a process that only loads a generated design of 100,000 pins
// and signals, over the design file's size, printed as "load_peak_memory/100000 ratio=<x.xx>".
//
//   design_load_memory             runs itself to write the design to a temporary file, then
//                                  again to load it, and reports the second run's peak
//   design_load_memory --write F   only writes the design to F
//   design_load_memory --load F    only loads F (the measured process)
//
// The design is written by a process of its own: a child started by posix_spawn shares its
// parent's memory until it executes, and the peak the system reports for it includes its
// parent's, so the parent never holds the design's text.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/db/fpga_database.h"
#include "host/design_file/design_loader.h"
#include "testing/design_generator.h"

extern char** environ;

namespace {

constexpr std::size_t kCount = 100000;

int Fail(const char* what) {
  std::fprintf(stderr, "design_load_memory: %s: %s\n", what, std::strerror(errno));
  return 1;
}

// Runs this program with `mode` and `path`; false when it could not run or failed. `usage`
// receives its resource usage.
bool RunSelf(const char* program, const char* mode, char* path, struct rusage& usage) {
  char* child[] = {const_cast<char*>(program), const_cast<char*>(mode), path, nullptr};
  pid_t pid = 0;
  if (const int error = ::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, child, environ)) {
    errno = error;  // posix_spawn reports its fault by its result, not in errno
    Fail("posix_spawn");
    return false;
  }
  int status = 0;
  if (::wait4(pid, &status, 0, &usage) != pid) {
    Fail("wait4");
    return false;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "design_load_memory: the %s process failed\n", mode + 2);
    return false;
  }
  return true;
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

  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
    const std::string text = host::GenerateDesignText(kCount, kCount);
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr) return Fail("fopen");
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0 || !written) return Fail("write");
    return 0;
  }

  char path[] = "/tmp/design_load_memory_XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return Fail("mkstemp");
  ::close(fd);
  struct rusage usage {};
  struct stat facts {};
  const bool measured = RunSelf(argv[0], "--write", path, usage) && ::stat(path, &facts) == 0 &&
                        RunSelf(argv[0], "--load", path, usage);
  ::unlink(path);
  if (!measured) return 1;
  const double peak = static_cast<double>(usage.ru_maxrss) * 1024.0;  // ru_maxrss is in KiB
  std::printf("load_peak_memory/%zu ratio=%.2f\n", kCount,
              peak / static_cast<double>(facts.st_size));
  return 0;
}
