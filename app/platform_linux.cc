// Linux implementation of the program's platform interface: /proc.
#include <unistd.h>

#include <climits>

#include "app/platform.h"

namespace app {

std::string ExecutablePathGet() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return std::string();
  return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace app
