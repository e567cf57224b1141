/*
 * Picks the folder afresh on each call, checking that the shared-memory path is a directory before
 * testing write access to it.
 */
#include "testing/scratch_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace host {

std::string BenchmarkScratchFolder() {
  struct stat facts {};
  if (::stat("/dev/shm", &facts) == 0 && S_ISDIR(facts.st_mode) &&
      ::access("/dev/shm", W_OK) == 0) {
    return "/dev/shm";
  }
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

}  // namespace host
