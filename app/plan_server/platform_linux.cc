// Linux implementation of app/plan_server/internal/platform.h.
#include <sys/random.h>

#include <cerrno>

#include "app/plan_server/internal/platform.h"

namespace app::plan_server_platform {

bool FillRandom(unsigned char* bytes, std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
    const ssize_t got = getrandom(bytes + filled, size - filled, 0);
    if (got < 0) {
      // Interrupted by a signal before any byte came: ask again for the same range.
      if (errno == EINTR) continue;
      return false;
    }
    // A call may give fewer bytes than asked, so the next one continues behind them.
    filled += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace app::plan_server_platform
