// What the program asks of the operating system: its own executable's path. One implementation
// per platform (platform_linux.cc here).
#pragma once

#include <string>

namespace app {

// The absolute path of the running program's executable, links resolved; empty when the
// system cannot tell.
std::string ExecutablePathGet();

}  // namespace app
